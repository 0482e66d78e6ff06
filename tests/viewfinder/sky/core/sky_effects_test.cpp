/*
 * Checks the numbers behind three sky overlays: aurora curtain angles, cache key, blur and
 * gradient; the dots drawn from a skyglow grid; and the bands and rings of rainbows and moonbows.
 * Each test calls free functions with hand-worked inputs and compares plain values, so nothing is
 * drawn and no state passes between tests. The skyglow tests feed grids built by glowWith to
 * skyglowGlowDots. Sizes that depend on the dome are tested at their lower limits as well as in
 * the proportional range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "viewfinder/sky/core/aurora_curtains.h"
#include "viewfinder/sky/core/sky_bow_bands.h"
#include "viewfinder/sky/core/skyglow_glow_dots.h"

namespace orvane::viewfinder {
namespace {

TEST(AuroraCurtains, TopAndFootFollowTheFallOfTheSurface) {
  // The drop at 1,000 km is about 78.5 km, which leaves 321.5 km of the 400 km top: atan2(321520,
  // 1000000) = 17.8 degrees.
  EXPECT_NEAR(auroraCurtainAngles(1000000).top, 17.8, 0.05);
  EXPECT_DOUBLE_EQ(auroraCurtainAngles(1000000).foot, 0);
  // At 2,257 km the drop reaches 400 km: the top sits on the horizon.
  EXPECT_NEAR(auroraCurtainAngles(2257000).top, 0, 0.01);
  // 100 km: drop 784.8 m, atan2(399215, 100000).
  EXPECT_NEAR(auroraCurtainAngles(100000).top, 75.937, 0.001);
}

TEST(AuroraCurtains, TheKeyRoundsThePlaceAndCountsHalfHours) {
  // The last millisecond of half hour 987654, so a count that rounded instead of flooring would
  // give 987655. The live flag replaces the count, and −54.5 rounds away from zero to −55.
  const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(1800000LL * 987654 + 1799999, true);
  EXPECT_EQ(auroraCacheKey(t, false, 69.6, 18.96), "70_19_987654");
  EXPECT_EQ(auroraCacheKey(t, true, 69.6, 18.96), "70_19_live");
  EXPECT_EQ(auroraCacheKey(t, true, -54.5, -67.4), "-55_-67_live");
}

TEST(AuroraCurtains, TheBlurIsTwoPercentOfTheDomeWithinOneToFivePixels) {
  // 2 % of 20 is 0.4, raised to 1; 2 % of 400 is 8, lowered to 5.
  EXPECT_DOUBLE_EQ(auroraBlurSigma(20), 1);
  EXPECT_DOUBLE_EQ(auroraBlurSigma(100), 2);
  EXPECT_DOUBLE_EQ(auroraBlurSigma(400), 5);
}

TEST(AuroraCurtains, TheGradientTableWithItsAlphaScaledByTheOpacity) {
  const struct {
    double position;
    std::uint32_t full;
    std::uint32_t half;
  } table[] = {{0.0, 0x00FFFFFF, 0x00FFFFFF}, {0.2, 0xFF00FF7F, 0x8000FF7F}, {0.3, 0xFF483D8B, 0x80483D8B},
               {0.6, 0xFF8A2BE2, 0x808A2BE2}, {0.9, 0xFFFF4500, 0x80FF4500}, {1.0, 0x00FFFFFF, 0x00FFFFFF}};
  const auto full = auroraGradientColours(1);
  // 255 × 0.5 = 127.5 rounds up to 128, the 0x80 in the half column. The end stops have alpha 0
  // and stay transparent at any opacity.
  const auto half = auroraGradientColours(0.5);
  const auto over = auroraGradientColours(3);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(full[i].position, table[i].position);
    EXPECT_EQ(full[i].colour, table[i].full) << i;
    EXPECT_EQ(half[i].colour, table[i].half) << i;
    EXPECT_EQ(over[i].colour, table[i].full) << "alpha is clamped to 255";
  }
}

std::vector<double> glowWith(double value, int azimuthBin = 10, int altitudeBin = 5) {
  std::vector<double> glow(kSkyglowAzimuthBins * kSkyglowAltitudeBins, 0.0);
  // Bins run azimuth by azimuth, with the altitude index changing fastest. Swapping the two
  // factors would light another bin and break the position checks.
  glow[static_cast<std::size_t>(azimuthBin * kSkyglowAltitudeBins + altitudeBin)] = value;
  return glow;
}

TEST(SkyglowGlowDots, HalfGlowGivesAFaintSmallDotAtItsBin) {
  // The expected values fit v = 1.0 × 0.5, o = (0.5 − 0.07) / 0.93 = 0.4624 and r = o^1.8 = 0.249.
  // The alpha is then 153 × 0.249 = 38.1, cut to 38, where 153 is the 0x99 of a full dot.
  const std::vector<SkyglowGlowDot> dots = skyglowGlowDots(glowWith(1.0), 0.5);
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_DOUBLE_EQ(dots[0].azimuth, 40);
  EXPECT_DOUBLE_EQ(dots[0].altitude, 45.0 * 5 / 29);
  // o = 0.4624, r = 0.249.
  EXPECT_NEAR(dots[0].radius, 0.0412, 5e-5);
  EXPECT_EQ(dots[0].colour >> 24, 38u);
}

TEST(SkyglowGlowDots, DarkSitesAndFaintGlowDrawNothingAndFullGlowIsPale) {
  EXPECT_TRUE(skyglowGlowDots(glowWith(1.0), 0).empty());
  EXPECT_TRUE(skyglowGlowDots(glowWith(0.07), 1).empty()) << "0.07 is not above the floor";
  // Above 0.07 the dot is still under r = 0.03 up to v = 0.2025.
  EXPECT_TRUE(skyglowGlowDots(glowWith(0.2), 1).empty());
  // o = 0.14 / 0.93 = 0.1505 gives r = 0.033, just over the 0.03 cut, while 0.2 gives 0.029.
  EXPECT_EQ(skyglowGlowDots(glowWith(0.21), 1).size(), 1u);
  const std::vector<SkyglowGlowDot> full = skyglowGlowDots(glowWith(1.0), 1);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].colour, 0x99FFF0C0u);
  EXPECT_DOUBLE_EQ(full[0].radius, 0.075);
  EXPECT_TRUE(skyglowGlowDots(std::vector<double>(10, 1.0), 1).empty()) << "a grid of another size";
}

TEST(SkyglowGlowDots, TheHorizonShowsOnlyAboveThreeTenthsOfADegree) {
  EXPECT_FALSE(isHorizonLineShown({}));
  EXPECT_FALSE(isHorizonLineShown(std::vector<double>(360, 0.0)));
  std::vector<double> horizon(360, 0.1);
  // A single direction decides for the whole line, and exactly 0.3 is still too low.
  horizon[100] = 0.3;
  EXPECT_FALSE(isHorizonLineShown(horizon));
  horizon[100] = 0.31;
  EXPECT_TRUE(isHorizonLineShown(horizon));
}

TEST(SkyBowBands, TheColourTableOfBothBowsAndTheirOpacities) {
  const std::uint32_t colours[7] = {0xFFFF2D2D, 0xFFFF8A00, 0xFFFFE600, 0xFF36D03A,
                                    0xFF2E7BFF, 0xFF4B3CCB, 0xFF8A2BE2};
  const std::vector<SkyBowBand> rainbow = skyBowBands(false, true);
  // Stops the test before the loop indexes up to 13. Bands 0 to 6 are the primary bow and 7 to 13
  // the secondary, both in the order red to violet.
  ASSERT_EQ(rainbow.size(), 14u);
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(rainbow[j].colour, colours[j]) << j;
    EXPECT_NEAR(rainbow[j].radius, 42 - j / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(rainbow[j].opacity, 0.9);
    EXPECT_EQ(rainbow[7 + j].colour, colours[j]);
    EXPECT_NEAR(rainbow[7 + j].radius, 54 - (6 - j) / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(rainbow[7 + j].opacity, 0.9 * 0.55);
  }
  // Red outermost at 42, violet at 40; reversed in the secondary (red 52, violet 54).
  EXPECT_DOUBLE_EQ(rainbow[6].radius, 40);
  EXPECT_DOUBLE_EQ(rainbow[7].radius, 52);
  EXPECT_DOUBLE_EQ(rainbow[13].radius, 54);
  EXPECT_EQ(skyBowBands(false, false).size(), 7u);

  const std::vector<SkyBowBand> moonbow = skyBowBands(true, true);
  // #FF2D2D 55 % toward white: (255, 45 + 210 × 0.55 = 160.5 → 161).
  EXPECT_EQ(moonbow[0].colour, 0xFFFFA1A1u);
  EXPECT_DOUBLE_EQ(moonbow[0].opacity, 0.5);
  EXPECT_DOUBLE_EQ(moonbow[7].opacity, 0.275);
}

TEST(SkyBowBands, TheStrokeIsTwoPercentOfTheDomeAndAtLeastTwoPixels) {
  // 2 % of 50 is 1, raised to 2; at 100 the share itself reaches 2.
  EXPECT_DOUBLE_EQ(skyBowStrokeWidth(50), 2);
  EXPECT_DOUBLE_EQ(skyBowStrokeWidth(100), 2);
  EXPECT_DOUBLE_EQ(skyBowStrokeWidth(300), 6);
}

TEST(SkyBowBands, RingsBreakAtTheHorizonAndCloseOnThemselves) {
  // Sun 45 degrees up: the primary lies wholly below the horizon, the
  // secondary still rises above it.
  const auto primary = skyBowRingDirections(-45, 10 + 180, 42);
  // The ring's centre is 45 degrees down, opposite the Sun, so its top reaches −45 + 42 = −3
  // degrees. With radius 53 the top is at +8. Points below the horizon are empty optionals, which
  // break the line.
  EXPECT_TRUE(std::all_of(primary.begin(), primary.end(), [](const auto& d) { return !d.has_value(); }));
  const auto secondary = skyBowRingDirections(-45, 190, 53);
  EXPECT_TRUE(std::any_of(secondary.begin(), secondary.end(), [](const auto& d) { return d.has_value(); }));
  // Sun on the horizon: bearing 0 and 360 give the same top point of the bow.
  const auto low = skyBowRingDirections(0, 180, 42);
  // 181 points are bearings 0 to 360 in steps of 2 degrees, both ends included, so the ring closes
  // without a joining segment.
  ASSERT_EQ(low.size(), 181u);
  ASSERT_TRUE(low.front() && low.back());
  EXPECT_NEAR(low.front()->altitude, 42, 1e-9);
  EXPECT_NEAR(low.back()->altitude, low.front()->altitude, 1e-9);
  EXPECT_NEAR(low.back()->azimuth, low.front()->azimuth, 1e-9);
}

}  // namespace
}  // namespace orvane::viewfinder
