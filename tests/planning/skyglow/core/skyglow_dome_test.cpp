/*
 * Exercises the questions asked of a finished SkyglowDome: whether the sky counts as clean, where
 * the glow is brightest, how strong it is in one direction, and how the Milky Way's centre rises
 * against it. The domes are filled by hand, with 4 degree azimuth bins and altitude bins 45 / 29
 * degrees apart. A level argument scales the stored glow before it is compared with a limit.
 */
#include "planning/skyglow/core/skyglow_dome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

// Leaves horizonProfile at its default; tests that need terrain assign it themselves.
SkyglowDome uniformDome(double value, double overall = 0) {
  SkyglowDome dome;
  for (auto& column : dome.glowGrid) column.fill(value);
  dome.localGlow = overall;
  return dome;
}

TEST(SkyglowDome, CleanSkyNeedsNoDomeAndAFaintOverallGlow) {
  struct Case {
    const char* name;
    SkyglowDome dome;
    double level;
    bool distinct, clean;
  };
  SkyglowDome oneBrightCell = uniformDome(0);
  oneBrightCell.glowGrid[40][3] = 0.5;
  // A clean sky needs both no distinct dome and a faint weighted localGlow: 0.16 * 0.5 = 0.08 is
  // too much, 0.14 * 0.5 = 0.07 passes. The bright cell drops to 0.5 * 0.4 = 0.2 and is no longer
  // distinct.
  const Case cases[] = {
      {"dark", uniformDome(0.1, 0.01), 1, false, true},
      {"overall 0.08 weighted", uniformDome(0.2, 0.16), 0.5, false, false},
      {"overall 0.07 weighted", uniformDome(0.2, 0.14), 0.5, false, true},
      {"one bright cell", oneBrightCell, 1, true, false},
      {"bright cell dimmed by the level", oneBrightCell, 0.4, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hasDistinctDome(c.dome, c.level), c.distinct) << c.name;
    EXPECT_EQ(isCleanSky(c.dome, c.level), c.clean) << c.name;
  }
}

TEST(SkyglowDome, TheBrightestDirectionAndItsDomeHeight) {
  SkyglowDome dome = uniformDome(0.1);
  dome.glowGrid[30][0] = 0.9;  // 120°, glowing up to bin 12
  for (int j = 1; j <= 12; ++j) dome.glowGrid[30][j] = 0.5;
  dome.glowGrid[60][0] = 0.9;  // a tie later on keeps the first
  const BrightestGlow glow = brightestGlow(dome);
  EXPECT_EQ(glow.azimuth, 120);
  // Bin 12 is the last one above 0.35 in that column, which puts the top at 18.62 degrees.
  EXPECT_NEAR(glow.domeHeight, 12 * 45.0 / 29, 1e-9);
  EXPECT_EQ(brightestGlow(uniformDome(0.3)).domeHeight, 0) << "nothing above 0.35";
  EXPECT_EQ(brightestGlow(uniformDome(0.3)).azimuth, 0);
}

TEST(SkyglowDome, CompassPoints) {
  // Each point owns 45 degrees centred on it, lower edge included: 337.5 already belongs to north
  // (0), 337.4 still to north-west (7). Angles outside 0 to 360 are wrapped first.
  const std::pair<double, int> cases[] = {{0, 0},     {359, 0},   {337.5, 0}, {337.4, 7}, {22.4, 0}, {22.5, 1},
                                          {90, 2},    {129.2, 3}, {180, 4},   {225, 5},   {270, 6},  {-45, 7},
                                          {720 + 90, 2}};
  for (const auto& [azimuth, point] : cases) EXPECT_EQ(compassPointOf(azimuth), point) << azimuth;
}

TEST(SkyglowDome, GlowAtADirectionUsesTheNearestBinsWeighted) {
  SkyglowDome dome = uniformDome(0);
  dome.glowGrid[0][0] = 1;
  dome.glowGrid[89][29] = 0.5;
  EXPECT_EQ(skyglowAt(dome, 358.5, 0.7, 0.5), 0.5) << "358.5° rounds to bin 90, which is bin 0";
  EXPECT_EQ(skyglowAt(dome, 356, 45, 1), 0.5);
  // The nearest cell holds 1, yet a direction below the horizon gives 0 instead of being clamped
  // to bin 0.
  EXPECT_EQ(skyglowAt(dome, 0, -0.1, 1), 0);
  EXPECT_EQ(skyglowAt(dome, 0, 45.1, 1), 0);
}

TEST(SkyglowDome, MilkyWayCentreRisesNeverIntoGlowOrClear) {
  // The culmination is 90 - 40 plus the centre's declination of about -28.94 degrees.
  const MilkyWayRise at40 = milkyWayRise(uniformDome(0), 40, 1);
  EXPECT_EQ(at40.kind, MilkyWayRiseKind::clear);
  EXPECT_NEAR(at40.culmination, 21.06, 0.01);
  EXPECT_NEAR(at40.azimuth, 129.2, 0.05);
  EXPECT_EQ(compassPointOf(at40.azimuth), 3) << "south-east";
  EXPECT_EQ(std::lround(at40.culmination), 21);

  EXPECT_EQ(milkyWayRise(uniformDome(0), 65, 1).kind, MilkyWayRiseKind::never) << "culminates below the horizon";
  EXPECT_EQ(milkyWayRise(uniformDome(0), 61.1, 1).kind, MilkyWayRiseKind::never) << "|c| > 1";

  // Glow at the rise direction at the test altitude: min(0.6 h, 10) = 10°, bin 6.
  SkyglowDome glowing = uniformDome(0);
  glowing.glowGrid[32][6] = 0.3;  // 129.2° rounds to bin 32
  EXPECT_EQ(milkyWayRise(glowing, 40, 1).kind, MilkyWayRiseKind::intoGlow);
  EXPECT_EQ(milkyWayRise(glowing, 40, 0.5).kind, MilkyWayRiseKind::clear) << "weighted 0.15";

  // A 12° horizon at the rise direction lifts the test altitude to 14°.
  SkyglowDome hilly = uniformDome(0);
  hilly.horizonProfile.assign(360, 0);
  // The rise azimuth of 129.2 is looked up at the nearest whole degree.
  hilly.horizonProfile[129] = 12;
  hilly.glowGrid[32][9] = 0.3;  // 14° is bin 9
  EXPECT_EQ(milkyWayRise(hilly, 40, 1).kind, MilkyWayRiseKind::intoGlow);
  // At 49.06° N the centre peaks at 12°, below the 14° test altitude: clear
  const MilkyWayRise low = milkyWayRise(hilly, 49.06389, 1);
  ASSERT_NE(low.kind, MilkyWayRiseKind::never);
  EXPECT_NEAR(low.culmination, 12, 1e-3);
  SkyglowDome lowHills = uniformDome(1);
  // The test altitude is 12 + 2 = 14 everywhere, above the 12 degree peak, so the result is clear
  // although every cell holds full glow.
  lowHills.horizonProfile.assign(360, 12);
  EXPECT_EQ(milkyWayRise(lowHills, 49.06389, 1).kind, MilkyWayRiseKind::clear);
}

}  // namespace
}  // namespace orvane::planning
