/*
 * Checks the compass arrow head twice: as three computed points (barb, tip, barb) and as pixels
 * drawn on a transparent image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "common/widgets/view_test_support.h"
#include "home/frames/compass_arrow_head.h"

namespace orvane::home {
namespace {

void expectNear(QPointF actual, QPointF expected) {
  // The tolerance absorbs rounding, since the cosine of a quarter turn is not exactly zero in
  // floating point.
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(CompassArrowHead, TheTipSitsTwelveInsideTheRingWithBarbsFiveBackAndAside) {
  // Pointing right (angle 0) on a ring of 50 around (100, 100).
  const auto right = compassArrowHeadPoints({100, 100}, 50, 0);
  // The tip is at 100 + 50 - 12 = 138; the barbs lie 5 further back, at 133, and 5 to either side
  // of the axis.
  expectNear(right[1], {138, 100});
  expectNear(right[0], {133, 105});
  expectNear(right[2], {133, 95});
  // Pointing down the screen (a quarter turn).
  const auto down = compassArrowHeadPoints({0, 0}, 20, std::numbers::pi / 2);
  expectNear(down[1], {0, 8});
  expectNear(down[0], {-5, 3});
  expectNear(down[2], {5, 3});
}

TEST(CompassArrowHead, IsStrokedInItsColour) {
  QImage image(200, 200, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  drawCompassArrowHead(painter, {100, 100}, 50, Qt::red, 0);
  // Painting is ended before the pixels are read, so the image is complete and no longer in use by
  // the painter.
  painter.end();
  EXPECT_EQ(image.pixelColor(138, 100).red(), 255) << "the tip";
  EXPECT_EQ(image.pixelColor(120, 100).alpha(), 0) << "nothing inside the head";
  image.save(common::testing::snapshotDir() + "/compass_arrow_head.png");
}

}  // namespace
}  // namespace orvane::home
