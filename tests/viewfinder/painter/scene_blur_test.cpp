#include "viewfinder/painter/scene_blur.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include "common/widgets/view_test_support.h"

namespace orvane::viewfinder {
namespace {

// Sky over a dark ridge with a bright marker, like a rendered scene.
QImage scene() {
  QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, 200);
  sky.setColorAt(0, QColor(40, 90, 170));
  sky.setColorAt(1, QColor(200, 215, 235));
  painter.fillRect(image.rect(), sky);
  QPainterPath ridge;
  ridge.moveTo(0, 200);
  ridge.lineTo(0, 140);
  ridge.lineTo(90, 80);
  ridge.lineTo(160, 130);
  ridge.lineTo(230, 60);
  ridge.lineTo(320, 150);
  ridge.lineTo(320, 200);
  painter.fillPath(ridge, QColor(50, 60, 45));
  painter.fillRect(QRect(150, 20, 6, 6), Qt::white);
  return image;
}

TEST(SceneBlur, BlursWithTransparentEdges) {
  const QImage sharp = scene();
  EXPECT_EQ(applySceneBlur(sharp, 0), sharp);
  EXPECT_EQ(applySceneBlur(sharp, -1), sharp);
  const QImage blurred = applySceneBlur(sharp, 4);
  ASSERT_EQ(blurred.size(), sharp.size());
  const QString dir = common::testing::snapshotDir();
  sharp.save(dir + "/scene_blur_sharp.png");
  blurred.save(dir + "/scene_blur_radius4.png");
  // Edges fade towards the transparent outside; the middle of a flat area keeps its colour.
  EXPECT_LT(qAlpha(blurred.pixel(0, 0)), 200);
  EXPECT_EQ(qAlpha(blurred.pixel(160, 170)), 255);
  EXPECT_NEAR(qGreen(blurred.pixel(40, 175)), 60, 2);
  // The small bright marker spreads out and dims.
  EXPECT_LT(qRed(blurred.pixel(152, 22)), 200);
  EXPECT_GT(qRed(blurred.pixel(152, 30)), qRed(sharp.pixel(152, 30)));
}

}  // namespace
}  // namespace orvane::viewfinder
