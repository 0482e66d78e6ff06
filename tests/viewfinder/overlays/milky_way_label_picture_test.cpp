#include "viewfinder/overlays/milky_way_label_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>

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

}  // namespace
}  // namespace orvane::viewfinder
