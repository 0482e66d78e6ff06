#include "planning/eclipse_planner/reminders/eclipse_row_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

namespace orvane::planning {
namespace {

QImage painted(int side, const std::function<void(QPainter&)>& paint) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter);
  painter.end();
  return image;
}

// Colour within a few units per channel (antialiasing and blending).
void expectColour(const QImage& image, int x, int y, QRgb argb, int tolerance = 3) {
  const QColor got = image.pixelColor(x, y);
  const QColor want = QColor::fromRgba(argb);
  EXPECT_NEAR(got.red(), want.red(), tolerance) << x << "," << y;
  EXPECT_NEAR(got.green(), want.green(), tolerance) << x << "," << y;
  EXPECT_NEAR(got.blue(), want.blue(), tolerance) << x << "," << y;
  EXPECT_NEAR(got.alpha(), want.alpha(), tolerance) << x << "," << y;
}

std::shared_ptr<const astro::SunMoonDiscState> discs(double sunRadius, double moonRadius, double sunAzimuth,
                                                      double sunAltitude, double moonAzimuth, double moonAltitude) {
  astro::SunMoonDiscState state{base::ZonedDateTime::fromMillisecondsSinceEpoch(0),
                                sunRadius,
                                moonRadius,
                                0,
                                sunAzimuth,
                                sunAltitude,
                                moonAzimuth,
                                moonAltitude};
  return std::make_shared<const astro::SunMoonDiscState>(state);
}

// The largest channel value along column x from y0 to y1 (or row y when horizontal).
int brightest(const QImage& image, int x0, int y0, int x1, int y1, int (QColor::*channel)() const) {
  int best = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) best = std::max(best, (image.pixelColor(x, y).*channel)());
  return best;
}

QImage solar(const SolarEclipseDiscPainter& painter, int side = 100) {
  return painted(side, [&](QPainter& p) { painter.paint(p, QSizeF(side, side)); });
}

TEST(SolarEclipseDiscPainterTest, ALargerMoonInLineHidesTheSunButItsRim) {
  // Sun 0.25°, Moon 0.27°: the Moon's disc is 42 px, the Sun's 42 × 0.25 / 0.27.
  const QImage image = solar({discs(0.25, 0.27, 180, 40, 180, 40), false});
  expectColour(image, 50, 50, 0xFF16161E);
  expectColour(image, 50 + 30, 50, 0xFF16161E);
  // On the Sun's rim (38.9 px out) its stroke shows over the Moon.
  EXPECT_GT(brightest(image, 50 + 37, 50, 50 + 41, 50, &QColor::red), 0x60);
  EXPECT_LT(brightest(image, 50 + 10, 50, 50 + 35, 50, &QColor::red), 0x20);
  // Beyond the Moon nothing is drawn.
  EXPECT_EQ(image.pixelColor(50 + 46, 50).alpha(), 0);
}

TEST(SolarEclipseDiscPainterTest, TheAzimuthDifferenceWrapsAroundNorth) {
  // Sun 359.9°, Moon 0.1°: d = +0.2°, 33.6 px to the right at altitude 0.
  const QImage image = solar({discs(0.25, 0.1, 359.9, 0, 0.1, 0), false});
  expectColour(image, 50 + 34, 50, 0xFF16161E);
  expectColour(image, 50 - 30, 50, 0xFFFFC53D);
  expectColour(image, 50, 50, 0xFFFFC53D);
}

TEST(SolarEclipseDiscPainterTest, ALowerMoonStandsLowerAndTheDownSunIsDimmed) {
  // Moon 0.1° below the Sun: 16.8 px lower; the Sun below the horizon is brown.
  const QImage image = solar({discs(0.25, 0.08, 90, 10, 90, 9.9), true});
  expectColour(image, 50, 50 + 17, 0xFF16161E);
  expectColour(image, 50, 50 - 25, 0xFF7A6A3A);
}

TEST(SolarEclipseDiscPainterTest, ATinyBoxStillDrawsBothDiscs) {
  const QImage image = solar({discs(0.25, 0.1, 0, 0, 0.2, 0), false}, 4);
  int painted = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) painted += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
  EXPECT_EQ(painted, 16);
  // No radii: nothing.
  const QImage none = solar({discs(0, 0, 0, 0, 0, 0), false}, 20);
  EXPECT_EQ(none.pixelColor(10, 10).alpha(), 0);
}

TEST(EclipseRowPaintersTest, RepaintOnAnotherObjectOrFlagOnly) {
  const auto geometry = discs(0.25, 0.27, 0, 0, 0, 0);
  const auto equal = discs(0.25, 0.27, 0, 0, 0, 0);
  EXPECT_FALSE((SolarEclipseDiscPainter{geometry, false}.shouldRepaint({geometry, false})));
  EXPECT_TRUE((SolarEclipseDiscPainter{geometry, false}.shouldRepaint({equal, false})));
  EXPECT_TRUE((SolarEclipseDiscPainter{geometry, true}.shouldRepaint({geometry, false})));
  const auto shade = std::make_shared<const LunarEclipseGeometry>(LunarEclipseGeometry{100, 4600, 0, 0});
  const auto sameShade = std::make_shared<const LunarEclipseGeometry>(*shade);
  EXPECT_FALSE((LunarEclipseShadePainter{shade, false}.shouldRepaint({shade, false})));
  EXPECT_TRUE((LunarEclipseShadePainter{shade, false}.shouldRepaint({sameShade, false})));
  EXPECT_TRUE((LunarEclipseShadePainter{shade, false}.shouldRepaint({shade, true})));
}

QImage shade(const LunarEclipseGeometry& geometry, bool below) {
  const LunarEclipseShadePainter painter{std::make_shared<const LunarEclipseGeometry>(geometry), below};
  return painted(100, [&](QPainter& p) { painter.paint(p, QSizeF(100, 100)); });
}

TEST(LunarEclipseShadePainterTest, TheUmbraStandsAtItsPositionAngle) {
  // R = 47.5 px; the umbra's centre one Moon radius to the right (angle 90),
  // 1000 km (27.3 px) wide.
  const QImage image = shade({1737.4, 1000, 0, 90}, false);
  expectColour(image, 50 + 40, 50, 0xCC7A2A1C);
  EXPECT_EQ(image.pixelColor(50 - 40, 50).alpha(), 0);
  // Angle 0 points up.
  const QImage up = shade({1737.4, 1000, 0, 0}, false);
  expectColour(up, 50, 50 - 40, 0xCC7A2A1C);
  EXPECT_EQ(up.pixelColor(50, 50 + 40).alpha(), 0);
  // The clip keeps the umbra inside the disc.
  EXPECT_EQ(image.pixelColor(99, 50).alpha(), 0);
}

TEST(LunarEclipseShadePainterTest, AFarUmbraLeavesTheVeilAndTheOutline) {
  const QImage image = shade({10000, 1000, 0, 0}, true);
  expectColour(image, 50, 50, 0xAA11131A);
  // The outline at R = 47.5 shows over the veil.
  EXPECT_GT(brightest(image, 50, 50 + 45, 50, 50 + 49, &QColor::alpha), 0xAA);
  const QImage up = shade({10000, 1000, 0, 0}, false);
  EXPECT_EQ(up.pixelColor(50, 50).alpha(), 0);
  EXPECT_GT(brightest(up, 50, 50 + 45, 50, 50 + 49, &QColor::alpha), 0x40);
  // No umbra radius: nothing at all.
  const QImage none = shade({0, 0, 0, 0}, true);
  EXPECT_EQ(none.pixelColor(50, 50).alpha(), 0);
  EXPECT_EQ(brightest(none, 50, 50 + 45, 50, 50 + 49, &QColor::alpha), 0);
}

TEST(LunarEclipseIconPainterTest, DrawsItsOwnBoxWithoutOrWithAPicture) {
  const auto geometry = std::make_shared<const LunarEclipseGeometry>(LunarEclipseGeometry{5000, 1000, 0, 0});
  const QImage image = painted(200, [&](QPainter& p) { LunarEclipseIconPainter{geometry, false, {}}.paint(p); });
  // The grey gradient's centre, and nothing beyond the 43.2 px box.
  expectColour(image, 21, 21, 0xFFEDEDF2, 6);
  EXPECT_EQ(image.pixelColor(60, 60).alpha(), 0);
  EXPECT_EQ(image.pixelColor(21, 43).alpha(), 0);
  // A red picture turned by 90°: its left half (blue) comes up on top.
  QImage picture(64, 64, QImage::Format_ARGB32);
  picture.fill(QColor(Qt::red));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 32; ++x) picture.setPixelColor(x, y, QColor(Qt::blue));
  const auto turned = std::make_shared<const LunarEclipseGeometry>(LunarEclipseGeometry{50000, 1000, 90, 0});
  const QImage withPicture =
      painted(44, [&](QPainter& p) { LunarEclipseIconPainter{turned, false, picture}.paint(p); });
  expectColour(withPicture, 21, 8, 0xFF0000FF, 8);
  expectColour(withPicture, 21, 35, 0xFFFF0000, 8);
}

}  // namespace
}  // namespace orvane::planning
