/*
 * Renders track markers to PNG bytes, decodes them again and judges the picture by its size, its
 * colour and the box around the inked pixels. The shape of that box stands in for the glyph:
 * centring, turning and the shadow change it in a way that can be measured.
 */
#include "map/overlays/tracks/track_marker_icon.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/task_runner.h"

namespace orvane::map {
namespace {

QImage decoded(const std::optional<QByteArray>& png) {
  // No bytes and bytes that are no PNG both give a null image, so one isNull check covers both.
  return png ? QImage::fromData(*png, "PNG") : QImage();
}

// The opaque pixels' bounding box.
QRect inked(const QImage& image, int minAlpha = 128) {
  // An empty box takes on the first pixel's rectangle, and it stays invalid when no pixel is
  // opaque enough.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y).alpha() >= minAlpha) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST(TrackMarkerIcon, GlyphsByKind) {
  EXPECT_STREQ(trackMarkerGlyph(user_data::TrackKind::flight), "flight");
  EXPECT_STREQ(trackMarkerGlyph(user_data::TrackKind::rocket), "rocket");
  EXPECT_STREQ(trackMarkerGlyph(user_data::TrackKind::trail), "directions_walk");
}

TEST(TrackMarkerIcon, ASquarePngOfTheScaledSizeWithTheGlyphCentredAndTurned) {
  const auto png = testing::runTask(renderTrackMarkerPng(user_data::TrackKind::flight, Qt::red, false, 0, 24, 2.5));
  const QImage image = decoded(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(60, 60)) << "ceil(24 × 2.5)";
  const QRect box = inked(image);
  ASSERT_TRUE(box.isValid());
  EXPECT_NEAR(box.center().x(), 30, 3);
  EXPECT_NEAR(box.center().y(), 30, 3);
  EXPECT_EQ(image.pixelColor(box.center()).red(), 255);

  // A walking person is taller than wide; turned by 90 degrees it is wider than tall.
  const QImage upright = decoded(testing::runTask(renderTrackMarkerPng(user_data::TrackKind::trail, Qt::white, false, 0, 40, 1)));
  // The 90 is the turn in degrees, which swaps the longer and the shorter side of the box.
  const QImage turned = decoded(testing::runTask(renderTrackMarkerPng(user_data::TrackKind::trail, Qt::white, false, 90, 40, 1)));
  ASSERT_FALSE(upright.isNull());
  ASSERT_FALSE(turned.isNull());
  EXPECT_GT(inked(upright).height(), inked(upright).width());
  EXPECT_GT(inked(turned).width(), inked(turned).height());
}

TEST(TrackMarkerIcon, AnOutlinedMarkerHasADarkShadowAroundTheGlyph) {
  const QImage plain = decoded(testing::runTask(renderTrackMarkerPng(user_data::TrackKind::rocket, Qt::white, false, 0, 32, 1)));
  const QImage outlined = decoded(testing::runTask(renderTrackMarkerPng(user_data::TrackKind::rocket, Qt::white, true, 0, 32, 1)));
  ASSERT_FALSE(outlined.isNull());
  // The threshold of 20 lets the faint rim of the shadow count; with the usual 128 it could be
  // missed.
  EXPECT_GT(inked(outlined, 20).width(), inked(plain, 20).width()) << "the shadow reaches beyond the glyph";
  EXPECT_FALSE(testing::runTask(pictureToPngBytes(QPicture(), 0, 1)).has_value()) << "nothing to encode";
}

}  // namespace
}  // namespace orvane::map
