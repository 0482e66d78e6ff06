// The star thumbnail's sparkle and the sun glyph, read back from their pixels.

#include "common/widgets/painters/star_glyph_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "common/widgets/painters/sun_glyph_painter.h"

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

QImage star(double magnitude, QSize size = {48, 48}) {
  return draw(size, [&](QPainter& p) { StarGlyphPainter{.colour = QColor(0x9F, 0xC4, 0xFF), .magnitude = magnitude}.paint(p, size); });
}

int alphaAt(const QImage& image, QPointF at) { return qAlpha(image.pixel(at.toPoint())); }

TEST(StarGlyphPainter, BrightnessFollowsTheClampedMagnitude) {
  const struct {
    double magnitude;
    double factor;
  } cases[] = {
      {-4, 1.0},   {-1.5, 1.0},  {0, 0.790},   {5, 0.483},
      {8, 0.425},  {12, 0.425},  {NAN, 0.616}, {INFINITY, 0.616},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(starBrightnessFactor(c.magnitude), c.factor, 0.0006) << c.magnitude;
  }
}

TEST(StarGlyphPainter, MagnitudesOutsideTheRangeDrawAsItsEnds) {
  EXPECT_EQ(star(12), star(8));
  EXPECT_EQ(star(-4), star(-1.5));
  EXPECT_NE(star(8), star(-1.5));
  // The brighter star has the stronger halo.
  EXPECT_GT(alphaAt(star(-1.5), {24 + 8, 24 + 8}), alphaAt(star(8), {24 + 8, 24 + 8}));
}

TEST(StarGlyphPainter, ScalesByTheShorterSideAroundTheBoxCentre) {
  const QImage wide = star(-1.5, {96, 64});
  const QPointF centre(48, 32);
  const double unit = 64.0 / 48;
  EXPECT_GT(alphaAt(wide, centre), 200);                        // core
  // Along a point of the sparkle it is stronger than between two points at
  // the same distance, where only the halo shows.
  const int alongUp = alphaAt(wide, centre + QPointF(0, -9 * unit));
  const int alongRight = alphaAt(wide, centre + QPointF(9 * unit, 0));
  const int between = alphaAt(wide, centre + QPointF(6.36 * unit, -6.36 * unit));
  EXPECT_GT(alongUp, between + 20);
  EXPECT_GT(alongRight, between + 20);
  EXPECT_GT(alphaAt(wide, centre + QPointF(0, -13 * unit)), 25);  // near the upper tip (15 units)
  // Beyond the tips and the halo, nothing.
  EXPECT_EQ(alphaAt(wide, centre + QPointF(0, -17 * unit)), 0);
  EXPECT_EQ(alphaAt(wide, centre + QPointF(14 * unit, 0)), 0);
}

TEST(SunGlyphPainter, RadiusIsTheFactorOfTheShorterSide) {
  const QImage sun = draw({96, 64}, [](QPainter& p) {
    SunGlyphPainter{0.5, QColor(0xFF, 0xE7, 0xA8), QColor(0xFF, 0xB2, 0x38)}.paint(p, {96, 64});
  });
  EXPECT_EQ(alphaAt(sun, {48, 32}), 255);
  EXPECT_EQ(alphaAt(sun, {48 + 30, 32}), 255);  // inside radius 32
  EXPECT_EQ(alphaAt(sun, {48 + 35, 32}), 0);    // beyond it: not 48 (half the width)
}

TEST(GlyphPainters, AnEmptyBoxDrawsNothing) {
  const QImage blank = draw({20, 20}, [](QPainter&) {});
  EXPECT_EQ(draw({20, 20}, [](QPainter& p) { StarGlyphPainter{.colour = Qt::white, .magnitude = 0}.paint(p, {0, 0}); }),
            blank);
  EXPECT_EQ(draw({20, 20}, [](QPainter& p) { SunGlyphPainter{0.5, Qt::yellow, Qt::red}.paint(p, {0, 20}); }), blank);
}

}  // namespace
}  // namespace orvane::common
