/*
 * Checks the sky geometry under the night planning: refining the instant a target becomes or stops
 * being usable, membership of the dark window, the Moon's interference, and the sample score built
 * from it. That score is 0.9 × altitude - 7.5 × the second argument + 0.05 × separation - 42 ×
 * interference. Computed Moon positions come in only in the last test, which asks about targets
 * placed on the Moon and opposite it.
 */
#include "planning/deep_sky/core/night_sky_geometry.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(NightSkyGeometry, RefinedBoundaryLandsJustAfterTheChange) {
  const std::int64_t change = 1234567;
  int calls = 0;
  const auto usable = [&](std::int64_t t) {
    ++calls;
    return t >= change;
  };
  // Night from 0 to 4 000 000 ms; a 20-minute step holding the change.
  const UsableEdge rising = refineVisibilityEdge(1200000, 2400000, 0, 4000000, usable);
  EXPECT_GE(rising.timeMs, change);
  // The 20-minute step halved 12 times leaves 1200000 / 4096 = 292 ms in whole numbers, with 1 ms
  // more allowed for rounding.
  EXPECT_LE(rising.timeMs - change, 1200000 / 4096 + 1);  // 12 halvings
  EXPECT_DOUBLE_EQ(rising.fraction, static_cast<double>(rising.timeMs) / 4000000);
  // One call beyond the 12 halvings. No argument says whether the target rises or sets, so that
  // has to come from usable itself.
  EXPECT_EQ(calls, 13);
  // A setting target: the edge is the first unusable instant.
  const UsableEdge setting = refineVisibilityEdge(1200000, 2400000, 0, 4000000, [&](std::int64_t t) { return t < change; });
  EXPECT_GE(setting.timeMs, change);
  EXPECT_LE(setting.timeMs - change, 293);
  // Fractions are clamped to the span, and 0 for a span under a millisecond.
  EXPECT_DOUBLE_EQ(refineVisibilityEdge(5000000, 6000000, 0, 4000000, usable).fraction, 1.0);
  // Start and end are equal here, so dividing by the span would be a division by zero.
  EXPECT_DOUBLE_EQ(refineVisibilityEdge(0, 2400000, 1000, 1000, usable).fraction, 0.0);
}

TEST(NightSkyGeometry, DarkWindowIncludesBothEnds) {
  DeepSkyNightWindow window;
  window.darkStartMs = 1000;
  window.darkEndMs = 2000;
  EXPECT_FALSE(isWithinDarkWindow(window, 999));
  EXPECT_TRUE(isWithinDarkWindow(window, 1000));
  EXPECT_TRUE(isWithinDarkWindow(window, 2000));
  EXPECT_FALSE(isWithinDarkWindow(window, 2001));
}

TEST(NightSkyGeometry, SampleScoreAndClampedMoonlight) {
  EXPECT_DOUBLE_EQ(clampedMoonInterference({-1, 1, 0}), 0);
  EXPECT_DOUBLE_EQ(clampedMoonInterference({65, 1, 0}), 1);
  const NightTargetSample moonless{.timeMs = 0, .altitude = 50, .moonAltitude = -5, .moonSeparation = 100,
                                   .moonIllumination = 1};
  // The Moon is below the horizon, so its full illumination costs nothing and the score is 45 - 30
  // + 5 = 20.
  EXPECT_DOUBLE_EQ(targetSampleScore(moonless, 4), 0.9 * 50 - 7.5 * 4 + 0.05 * 100);
  const NightTargetSample moonlit{.timeMs = 0, .altitude = 50, .moonAltitude = 65, .moonSeparation = 0,
                                  .moonIllumination = 1};
  EXPECT_DOUBLE_EQ(targetSampleScore(moonlit, 4), 0.9 * 50 - 7.5 * 4 - 42);
}

TEST(NightSkyGeometry, ScoreOfATargetWithATenthOfMoonlight) {
  // Moon 90 degrees away and high (nearness 0.28, height 1): a lit fraction of
  // 0.1 / 0.28 gives an interference of 0.1.
  const NightTargetSample sample{.timeMs = 0, .altitude = 50, .moonAltitude = 65, .moonSeparation = 90,
                                 .moonIllumination = 0.1 / 0.28};
  EXPECT_NEAR(clampedMoonInterference({65, 0.1 / 0.28, 90}), 0.1, 1e-12);
  EXPECT_NEAR(targetSampleScore(sample, 8), 45 - 60 + 4.5 - 4.2, 1e-9);
  EXPECT_NEAR(targetSampleScore(sample, 8), -14.7, 1e-9);
}

TEST(NightSkyGeometry, MoonGeometryOfThePointOppositeAndAtTheMoon) {
  constexpr std::int64_t kFullMoon = 1767434580000;  // 2026-01-03T10:03Z
  const MoonState moon = moonStateAt(kFullMoon, 48.85, 2.35);
  EXPECT_GT(moon.illumination, 0.99);
  const MoonGeometry at = moonStateForTarget(kFullMoon, moon.raDegrees, moon.declination, 48.85, 2.35);
  EXPECT_NEAR(at.moonSeparation, 0, 1e-6);
  EXPECT_DOUBLE_EQ(at.moonAltitude, moon.altitude);
  const MoonGeometry opposite =
      moonStateForTarget(kFullMoon, moon.raDegrees + 180, -moon.declination, 48.85, 2.35);
  EXPECT_NEAR(opposite.moonSeparation, 180, 1e-6);
  EXPECT_NEAR(angularSeparationDeg(10, 0, 40, 0), 30, 1e-9);
  // At declination 89° and 180° apart in right ascension, the short way leads over the pole: 1° +
  // 1°.
  EXPECT_NEAR(angularSeparationDeg(0, 89, 180, 89), 2, 1e-9);
}

}  // namespace
}  // namespace orvane::planning
