/*
 * Checks drawRefractedDisc, which has a callback paint a flat disc into an offscreen picture and
 * draws that onto the target, flattened as refraction demands. The tests measure the visible
 * extent of the result, compare it with a disc painted directly, and read the offscreen picture's
 * size from the painter given to the callback.
 */
#include "viewfinder/sky/refracted_disc_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/widgets/view_test_support.h"

namespace orvane::viewfinder {
namespace {

constexpr int kSide = 200;
constexpr double kRadius = 60;

QImage blank() {
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A round disc with a dark band across it, so that a stretch shows.
void paintTestDisc(QPainter& painter) {
  // Paints around the origin, so the caller's painter decides where the disc lands.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 220, 120));
  painter.drawEllipse(QPointF(0, 0), kRadius, kRadius);
  painter.setBrush(QColor(120, 60, 0));
  painter.drawRect(QRectF(-kRadius, -8, 2 * kRadius, 16));
}

// The rows and columns that hold a visible pixel.
struct Extent {
  // Starts inside out, so an image without visible pixels keeps bottom at −1, which a test uses as
  // the sign of nothing drawn.
  int top = kSide, bottom = -1, left = kSide, right = -1;
};

Extent extentOf(const QImage& image) {
  Extent extent;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Edge pixels less than about half covered are left out, so antialiasing does not widen the
      // extent.
      if (qAlpha(image.pixel(x, y)) < 128) continue;
      extent.top = std::min(extent.top, y);
      extent.bottom = std::max(extent.bottom, y);
      extent.left = std::min(extent.left, x);
      extent.right = std::max(extent.right, x);
    }
  }
  return extent;
}

astro::RefractedDisc discAt(double altitude) { return astro::refractedDisc(altitude, 0.25); }

TEST(RefractedDiscDrawing, NoRadiusDrawsNothingAndPaintsNoPicture) {
  QImage image = blank();
  QPainter painter(&image);
  int painted = 0;
  // Zero and a negative radius both have to return before the callback is reached.
  for (const double radius : {0.0, -3.0}) {
    drawRefractedDisc(painter, {100, 100}, [&](QPainter&) { ++painted; }, discAt(0.5), {0, -1}, 1, radius);
  }
  painter.end();
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(extentOf(image).bottom, -1);
}

TEST(RefractedDiscDrawing, AnUnrefractedDiscIsDrawnAsPaintedFlat) {
  // High in the sky the mapping is the identity to far below a pixel.
  QImage strip = blank();
  {
    QPainter painter(&strip);
    drawRefractedDisc(painter, {100, 100}, paintTestDisc, discAt(80), {0, -1}, 2, kRadius);
  }
  QImage flat = blank();
  {
    QPainter painter(&flat);
    // The directly painted disc needs smooth edges too, or its rim would add to the difference.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(100, 100);
    paintTestDisc(painter);
  }
  double difference = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const QRgb a = strip.pixel(x, y), b = flat.pixel(x, y);
      difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qAlpha(a) - qAlpha(b));
    }
  }
  // The mean over 40,000 pixels of the summed red, green and alpha differences; a few rim pixels
  // may differ, a shifted band would not pass.
  EXPECT_LT(difference / (kSide * kSide), 1.0);
  const Extent extent = extentOf(strip);
  EXPECT_NEAR(extent.bottom - extent.top, 2 * kRadius, 2);
  EXPECT_NEAR(extent.right - extent.left, 2 * kRadius, 2);
}

TEST(RefractedDiscDrawing, ADiscOnTheHorizonIsFlattened) {
  const astro::RefractedDisc disc = discAt(0.2);
  // Makes sure that this altitude really gives a distorted disc, so the test cannot pass on the
  // undistorted case.
  ASSERT_FALSE(astro::isDiscUndistorted(disc));
  QImage image = blank();
  {
    QPainter painter(&image);
    drawRefractedDisc(painter, {100, 100}, paintTestDisc, disc, {0, -1}, 1, kRadius);
  }
  const Extent extent = extentOf(image);
  const double height = extent.bottom - extent.top;
  const double width = extent.right - extent.left;
  EXPECT_NEAR(width, 2 * kRadius, 2);
  // Each half is scaled by its own limb, so the ratio is the mean of the two. Scales of 0.8 and
  // 0.9 would make 48 + 54 = 102 pixels of 120, or 0.85.
  EXPECT_NEAR(height / width, (disc.upperLimbScale() + disc.lowerLimbScale()) / 2, 0.03);
  EXPECT_LT(height, width - 8);
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/refracted_disc_horizon.png"));
}

TEST(RefractedDiscDrawing, AVeryLargeDiscIsRenderedIntoAtMost4096Pixels) {
  QImage image = blank();
  QPainter painter(&image);
  QSize pictureSize;
  // A radius of 5000 at a ratio of 3 would need about 30,000 pixels a side, so the upper limit
  // decides.
  drawRefractedDisc(
      painter, {100, 100}, [&](QPainter& offscreen) { pictureSize = QSize(offscreen.device()->width(), offscreen.device()->height()); },
      discAt(0.5), {0, -1}, 3, 5000);
  EXPECT_EQ(pictureSize, QSize(4096, 4096));
  // Here 2 × 0.1 × 1.5 is only 0.3 of a pixel, so the lower limit decides.
  drawRefractedDisc(
      painter, {100, 100}, [&](QPainter& offscreen) { pictureSize = QSize(offscreen.device()->width(), offscreen.device()->height()); },
      discAt(0.5), {0, -1}, 1.5, 0.1, 0);
  EXPECT_EQ(pictureSize, QSize(2, 2)) << "the smallest picture is 2 pixels square";
}

}  // namespace
}  // namespace orvane::viewfinder
