/*
 * Renders thumbnails into a transparent 48 × 48 picture and reads single pixels, so that empty
 * margins show as alpha 0 and the drawn part by its colour. An image and optional bounds go in
 * through update, whose result tells whether a repaint is due, before paint draws them.
 */
#include "planning/sky_art/ui/artwork_thumbnail_painter.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace orvane::planning {
namespace {

// A 48 × 48 transparent picture of the painter's drawing.
QImage painted(const ArtworkThumbnailPainter& thumbnail, QRectF box = QRectF(0, 0, 48, 48)) {
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; the alpha 0 checks rely on this fill.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  thumbnail.paint(painter, box);
  painter.end();
  return image;
}

QImage solid(QSize size, QColor colour) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

TEST(ArtworkThumbnailPainter, WithoutAnImageDrawsNothing) {
  ArtworkThumbnailPainter thumbnail;
  // Fails only if update returns true and an image is held as well; a true result alone is
  // accepted.
  EXPECT_FALSE(thumbnail.update(std::nullopt, QRectF(0, 0, 10, 10)) && thumbnail.image());
  const QImage image = painted(thumbnail);
  for (const QPoint p : {QPoint(0, 0), QPoint(24, 24), QPoint(47, 47)}) EXPECT_EQ(image.pixelColor(p).alpha(), 0);
}

TEST(ArtworkThumbnailPainter, AWideSourceIsLetterboxedAboveAndBelowCentred) {
  // A 200 × 100 source in a 48 × 48 box: 48 × 24, from y = 12 to 36.
  ArtworkThumbnailPainter thumbnail;
  ASSERT_TRUE(thumbnail.update(solid({200, 100}, Qt::red), std::nullopt));
  const QImage image = painted(thumbnail);
  EXPECT_EQ(image.pixelColor(24, 24), QColor(Qt::red));
  // One pixel inside the band's upper edge at 12; the empty checks at 10 and 38 stay two pixels
  // clear of it.
  EXPECT_EQ(image.pixelColor(1, 13), QColor(Qt::red)) << "the full width";
  EXPECT_EQ(image.pixelColor(24, 34), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(24, 10).alpha(), 0) << "empty above";
  EXPECT_EQ(image.pixelColor(24, 38).alpha(), 0) << "empty below";
}

TEST(ArtworkThumbnailPainter, TheSourceRectangleChoosesThePartDrawnAndTheRepaints) {
  // The left half red, the right half blue: bounds on the right half show blue only.
  QImage halves = solid({100, 50}, Qt::red);
  {
    // The inner scope ends the painter before halves is handed on.
    QPainter painter(&halves);
    painter.fillRect(50, 0, 50, 50, Qt::blue);
  }
  ArtworkThumbnailPainter thumbnail;
  ASSERT_TRUE(thumbnail.update(halves, QRectF(50, 0, 50, 50)));
  const QImage image = painted(thumbnail);
  EXPECT_EQ(image.pixelColor(2, 24), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(45, 24), QColor(Qt::blue));

  EXPECT_FALSE(thumbnail.update(halves, QRectF(50, 0, 50, 50))) << "the same image object and bounds";
  EXPECT_TRUE(thumbnail.update(halves, QRectF(0, 0, 50, 50))) << "other bounds";
  // copy() has equal pixels, so the comparison goes by image object and not by content.
  EXPECT_TRUE(thumbnail.update(halves.copy(), QRectF(0, 0, 50, 50))) << "another image object";
  EXPECT_TRUE(thumbnail.update(std::nullopt, QRectF(0, 0, 50, 50)));
}

}  // namespace
}  // namespace orvane::planning
