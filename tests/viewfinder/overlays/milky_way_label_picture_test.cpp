#include "viewfinder/overlays/milky_way_label_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "common/widgets/view_test_support.h"
#include "support/async_test_helpers.h"

namespace orvane::viewfinder {
namespace {

TEST(MilkyWayLabelPicture, ADecodedPictureIsKeptAndBadBytesAreNot) {
  MilkyWayLabelPicture& label = milkyWayLabelPicture();
  label.picture.reset();
  const int revision = label.revision.value();

  label.loading = true;
  onMilkyWayLabelDecoded(QByteArray("not a picture"));
  EXPECT_FALSE(label.picture);
  EXPECT_FALSE(label.loading) << "a failed load ends too, so a later one may start";
  EXPECT_EQ(label.revision.value(), revision + 1);

  QImage image(8, 4, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  label.loading = true;
  onMilkyWayLabelDecoded(png);
  ASSERT_TRUE(label.picture);
  EXPECT_EQ(label.picture->size(), QSize(8, 4));
  EXPECT_FALSE(label.loading);
  EXPECT_EQ(label.revision.value(), revision + 2);
  label.picture.reset();
}

TEST(MilkyWayLabelPicture, ThePackagedPictureLoadsOnceAndNotWhileALoadRuns) {
  MilkyWayLabelPicture& label = milkyWayLabelPicture();
  label.picture.reset();
  label.loading = false;
  const int revision = label.revision.value();
  loadMilkyWayLabelPicture();
  EXPECT_TRUE(label.loading);
  loadMilkyWayLabelPicture();  // in flight: no second load
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !label.loading; }));
  ASSERT_TRUE(label.picture) << "the packaged label";
  EXPECT_EQ(label.picture->size(), QSize(64, 64));
  EXPECT_EQ(label.revision.value(), revision + 1) << "one load";
  // For a look: the label at its 22 px and enlarged, over a night sky.
  QImage look(160, 100, QImage::Format_ARGB32);
  look.fill(QColor(10, 14, 30));
  {
    QPainter painter(&look);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(14, 39, 22, 22), *label.picture);
    painter.drawImage(QRectF(60, 10, 80, 80), *label.picture);
  }
  EXPECT_TRUE(look.save(common::testing::snapshotDir() + "/milky_way_label_picture.png"));
  loadMilkyWayLabelPicture();
  EXPECT_FALSE(label.loading) << "loaded: nothing more to do";
  label.picture.reset();
}

}  // namespace
}  // namespace orvane::viewfinder
