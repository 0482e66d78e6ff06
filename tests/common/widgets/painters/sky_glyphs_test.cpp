// The sky glyphs of event rows and the legend dash swatch, read back from
// their pixels.

#include "common/widgets/painters/sky_glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "common/widgets/painters/legend_dash_painter.h"

namespace orvane::common {
namespace {

QImage draw(QSize size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter);
  painter.end();
  return image;
}

bool inked(const QImage& image, QPointF at) { return qAlpha(image.pixel(at.toPoint())) > 128; }

const QPointF kCentre(50, 50);
constexpr double kSize = 40;

TEST(SkyGlyphs, StarHasItsFirstPointStraightUp) {
  const QImage star = draw({100, 100}, [](QPainter& p) { drawStarGlyph(p, kCentre, Qt::white, kSize); });
  // Outer corners reach 0.98 × size; straight down lies an inner corner (0.44 × size).
  EXPECT_TRUE(inked(star, kCentre + QPointF(0, -0.9 * kSize)));
  EXPECT_FALSE(inked(star, kCentre + QPointF(0, 0.9 * kSize)));
  EXPECT_TRUE(inked(star, kCentre + QPointF(0, 0.3 * kSize)));
  EXPECT_TRUE(inked(star, kCentre));
}

TEST(SkyGlyphs, MoonIsACrescentOpenToTheUpperRight) {
  const QImage moon = draw({100, 100}, [](QPainter& p) { drawMoonGlyph(p, kCentre, Qt::white, kSize); });
  const double r = 0.88 * kSize;
  EXPECT_TRUE(inked(moon, kCentre + QPointF(-0.8 * r, 0)));
  EXPECT_TRUE(inked(moon, kCentre + QPointF(0, 0.8 * r)));
  // Inside the bite, which covers the centre.
  EXPECT_FALSE(inked(moon, kCentre));
  EXPECT_FALSE(inked(moon, kCentre + QPointF(0.5 * r, -0.2 * r)));
}

TEST(SkyGlyphs, SunIsADiscWithDetachedRays) {
  const QPen stroke(Qt::white, 6);
  const QImage sun = draw({100, 100}, [&](QPainter& p) { drawSunGlyph(p, kCentre, Qt::white, stroke, kSize); });
  EXPECT_TRUE(inked(sun, kCentre + QPointF(0.4 * kSize, 0)));   // disc
  EXPECT_FALSE(inked(sun, kCentre + QPointF(0.6 * kSize, 0)));  // gap before the ray
  EXPECT_TRUE(inked(sun, kCentre + QPointF(0.86 * kSize, 0)));  // east ray
  EXPECT_TRUE(inked(sun, kCentre + QPointF(0, -0.86 * kSize)));  // north ray
  EXPECT_FALSE(inked(sun, kCentre + QPointF(0.86 * kSize * 0.38, -0.86 * kSize * 0.92)));  // between rays
}

TEST(LegendDash, DrawsTheMiddleHalfAtItsOwnOrAFractionalWidth) {
  const QImage wide = draw({40, 10}, [](QPainter& p) { LegendDashPainter{.colour = Qt::white}.paint(p, {40, 10}); });
  EXPECT_TRUE(inked(wide, {20, 5}));
  EXPECT_TRUE(inked(wide, {20, 3.2}));  // 0.12 × 40 = 4.8 units thick
  EXPECT_FALSE(inked(wide, {5, 5}));
  EXPECT_FALSE(inked(wide, {35, 5}));
  const QImage thin =
      draw({40, 11}, [](QPainter& p) { LegendDashPainter{.colour = Qt::white, .strokeWidth = 1}.paint(p, {40, 11}); });
  EXPECT_TRUE(inked(thin, {20, 5}));  // the row from 5 to 6
  EXPECT_FALSE(inked(thin, {20, 3.5}));
}

}  // namespace
}  // namespace orvane::common
