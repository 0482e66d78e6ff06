/*
 * Checks the painters of aurora curtains, skyglow, the horizon line and rainbows by painting on a
 * transparent canvas and looking at which pixels took colour. All tests share one dome with north
 * at the top and east on the right, so a bearing translates directly into a place on the canvas.
 * The last test paints all the effects over one another into a snapshot and asserts only that it
 * was saved.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <vector>

#include "common/widgets/view_test_support.h"
#include "viewfinder/sky/aurora_curtain_painter.h"
#include "viewfinder/sky/core/skyglow_glow_dots.h"
#include "viewfinder/sky/sky_bow_painter.h"
#include "viewfinder/sky/skyglow_dome_painter.h"

namespace orvane::viewfinder {
namespace {

constexpr int kSide = 400;
// The zenith is at (200, 200) and the horizon is a circle 152 pixels out. A point r pixels out at
// azimuth a lies at (200 + r sin a, 200 − r cos a).
const SkyDomeFrame kDome{.centre = {200, 200}, .scale = 152, .viewAzimuth = 0, .viewPolarAngle = 0};

QImage canvas() {
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

int paintedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Counts even the faintest trace of alpha, so a count of 0 means an untouched canvas.
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  }
  return count;
}

template <typename Paint>
QImage painted(Paint paint) {
  QImage image = canvas();
  QPainter painter(&image);
  paint(painter);
  // Ends the painter before the image is returned, so the drawing is finished when a test reads
  // it.
  painter.end();
  return image;
}

TEST(AuroraCurtainPainter, NoDrawableCurtainLeavesTheCanvasUntouched) {
  EXPECT_EQ(paintedPixels(painted([](QPainter& p) { paintAuroraCurtains(p, kDome, {}); })), 0);
  // 2,257 km away the curtain has no height left.
  EXPECT_EQ(paintedPixels(painted([](QPainter& p) { paintAuroraCurtains(p, kDome, {{0, 40, 2257000, 1}}); })), 0);
}

TEST(AuroraCurtainPainter, ACurtainThatCannotBeProjectedIsSkippedAndTheOthersDrawn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<AuroraCurtain> both{{nan, 40, 800000, 1}, {0, 40, 800000, 1}};
  const QImage image = painted([&](QPainter& p) { paintAuroraCurtains(p, kDome, both); });
  const QImage alone = painted([](QPainter& p) { paintAuroraCurtains(p, kDome, {{0, 40, 800000, 1}}); });
  EXPECT_GT(paintedPixels(image), 500);
  // Equality of the whole image shows that the skipped curtain leaves neither pixels nor a changed
  // painter state behind for the next one.
  EXPECT_EQ(image, alone);
  // Green near the foot (north, at the top of the dome), nothing in the south.
  const QColor foot = image.pixelColor(200, 200 - 142);
  EXPECT_GT(foot.green(), foot.red());
  EXPECT_EQ(qAlpha(image.pixel(200, 330)), 0);
}

std::vector<double> cityGlow() {
  std::vector<double> glow(kSkyglowAzimuthBins * kSkyglowAltitudeBins, 0.0);
  // The glow is centred on azimuth bin 57, which the test below places at 228 degrees, so a bin is
  // 4 degrees wide.
  for (int j = 52; j <= 62; ++j) {
    for (int l = 0; l < kSkyglowAltitudeBins; ++l) {
      // All altitudes of one azimuth lie next to each other. The glow falls with height and to
      // both sides: two bins off the centre it is exp(−4/8), about 0.61.
      glow[static_cast<std::size_t>(j * kSkyglowAltitudeBins + l)] = std::exp(-l / 6.0) * std::exp(-std::pow(j - 57, 2) / 8.0);
    }
  }
  return glow;
}

TEST(SkyglowDomePainter, ADarkSiteDrawsNoGlowAndABrightOneWarmDotsTowardsTheCity) {
  const std::vector<double> glow = cityGlow();
  // The same glow with a last argument of 0 draws nothing, so that argument alone can switch the
  // dome off.
  EXPECT_EQ(paintedPixels(painted([&](QPainter& p) { paintSkyglowDome(p, kDome, glow, 0); })), 0);
  const QImage lit = painted([&](QPainter& p) { paintSkyglowDome(p, kDome, glow, 1); });
  // The city lies at 228 degrees: low in the south-west, lower left of the dome.
  const double a = 228 * M_PI / 180;
  // Works out to pixel (88, 300), two pixels inside the horizon circle.
  const QColor there = lit.pixelColor(static_cast<int>(200 + 150 * std::sin(a)), static_cast<int>(200 - 150 * std::cos(a)));
  EXPECT_GT(there.alpha(), 0);
  EXPECT_GE(there.red(), there.blue());
  EXPECT_EQ(qAlpha(lit.pixel(330, 120)), 0) << "nothing in the north-east";
}

TEST(SkyglowDomePainter, TheHorizonLineNeedsAnAngleAboveThreeTenthsAndSkipsSeams) {
  std::vector<double> flat(360, 0.3);
  // Exactly 0.3 does not count as above the limit; a single value of 0.31 among the 360 is enough
  // to draw.
  EXPECT_EQ(paintedPixels(painted([&](QPainter& p) { paintHorizonLine(p, kDome, flat); })), 0);
  flat[0] = 0.31;
  EXPECT_GT(paintedPixels(painted([&](QPainter& p) { paintHorizonLine(p, kDome, flat); })), 0);
  // Two points on opposite sides of the dome are never joined.
  const QImage two = painted([&](QPainter& p) { paintHorizonLine(p, kDome, {5, 5}); });
  // The two values stand for azimuths 0 and 180, so a line joining them would pass through this
  // centre pixel.
  EXPECT_EQ(qAlpha(two.pixel(200, 200)), 0);
}

TEST(SkyBowPainter, ASunAboveFortyTwoDegreesLeavesOnlyTheSecondaryBow) {
  // The bow's centre lies opposite the Sun, here 45 degrees below the horizon. The primary bow,
  // about 42 degrees out, tops out at −3 degrees; the secondary, at about 51, still reaches 6.
  const QImage primary = painted([](QPainter& p) { paintSkyBowBands(p, kDome, false, false, -45, 200); });
  EXPECT_EQ(paintedPixels(primary), 0);
  const QImage secondary = painted([](QPainter& p) { paintSkyBowBands(p, kDome, false, true, -45, 200); });
  EXPECT_GT(paintedPixels(secondary), 0);
  // A low Sun in the west: the bow stands in the east.
  const QImage low = painted([](QPainter& p) { paintSkyBowBands(p, kDome, false, true, -5, 90); });
  EXPECT_GT(paintedPixels(low), 1000);
  EXPECT_EQ(qAlpha(low.pixel(60, 200)), 0) << "nothing in the west";
}

TEST(SkyEffectPainters, ALookAtTheSkyOverlayEffects) {
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(12, 18, 40));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.drawEllipse(QPointF(200, 200), 152, 152);
  std::vector<double> horizon(360);
  // Four waves around the horizon between 0.5 and 5.5, above the 0.3 limit throughout, so the line
  // has no gaps.
  for (std::size_t i = 0; i < horizon.size(); ++i) horizon[i] = 3 + 2.5 * std::sin(i * M_PI / 45);
  paintHorizonLine(painter, kDome, horizon);
  paintSkyglowDome(painter, kDome, cityGlow(), 1);
  paintAuroraCurtains(painter, kDome, {{-30, 30, 900000, 0.9}, {0, 30, 700000, 1}, {30, 30, 1000000, 0.6}});
  paintSkyBowBands(painter, kDome, true, true, -20, 110);
  painter.end();
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/viewfinder_sky_effects.png"));
}

}  // namespace
}  // namespace orvane::viewfinder
