/*
 * Fixes the curves and limits behind the firefall scores, each as a table of inputs and expected
 * values. The cases sit on the corners of every curve and just beside them, so a shifted limit or
 * a changed weight fails at a row that shows where. The forecast tests build their expected sums
 * on these same functions, so a change here moves those results too.
 */
#include "weather/firefall/core/firefall_scores.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

TEST(FirefallScores, AzimuthErrorIsTheShorterWayRoundToTheBacklightBearing) {
  struct Case {
    double azimuth;
    double error;
  };
  // The bearing is 255. Angles outside 0 to 360 wrap: 615 and -105 are the bearing itself, and
  // 434.5 is 74.5, which is 180.5 one way and so 179.5 the other.
  const Case cases[] = {{255, 0},  {258, 3},   {252, 3},   {261, 6}, {75, 180}, {74, 179}, {76, 179},
                        {0, 105},  {359.5, 104.5}, {615, 0}, {-105, 0}, {434.5, 179.5}};
  for (const Case& c : cases) {
    EXPECT_NEAR(firefallAzimuthError(c.azimuth), c.error, 1e-9) << "azimuth " << c.azimuth;
  }
}

TEST(FirefallScores, GeometryIsFullNearTheBearingAndTheHorizonAndGoneBeyondItsLimits) {
  struct Case {
    double azimuthError;
    double altitude;
    double score;
  };
  // Bearing weighs 0.78, full up to 3 degrees and gone at 9; height weighs 0.22, full up to 1
  // degree and gone at 7. An error of 6 leaves half of 0.78, so 0.39 + 0.22 = 0.61.
  const Case cases[] = {
      {3, 0.8, 1.0},                      // 258 degrees, 0.8 up
      {6, 0.8, 0.61},                     // 261 degrees: half the bearing part
      {3, 1, 1.0},                        // the horizon band's edge, inside
      {3, 1.06, 1.0 - 0.22 * 0.01},       // just outside it
      {3, -1, 1.0},                       // below the horizon counts alike
      {3.06, 0, 1.0 - 0.78 * 0.01},       // the bearing band's edge, just outside
      {9, 0, 0.22},                       // no bearing part left at 9 degrees
      {8.94, 0, 0.78 * 0.01 + 0.22},      // a little left just inside
      {3, 7, 0.78},                       // no height part left at 7 degrees
      {3, 6.94, 0.78 + 0.22 * 0.01},      // a little left just inside
      {3, -7, 0.78},
      {180, 30, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(geometryScore(c.azimuthError, c.altitude), c.score, 1e-9)
        << "error " << c.azimuthError << ", altitude " << c.altitude;
  }
}

TEST(FirefallScores, ClearSkyFallsLinearlyToNothingAtSeventyPercent) {
  struct Case {
    double cloud;
    double score;
  };
  // The score is 1 - cloud / 70, held between 0 and 1, so 69.3 leaves 0.01 and a negative cover
  // does not rise above 1.
  const Case cases[] = {{0, 1}, {35, 0.5}, {69.3, 0.01}, {70, 0}, {100, 0}, {-10, 1}};
  for (const Case& c : cases) EXPECT_NEAR(clearSkyScore(c.cloud), c.score, 1e-9) << "cloud " << c.cloud;
}

TEST(FirefallScores, FlowGrowsWithWaterAndWarmthFromAQuarter) {
  struct Case {
    double water;
    double maxTemperature;
    double score;
  };
  // Water adds up to 0.35, reached at 18 mm, and warmth up to 0.4, rising from 1 to 8 degrees;
  // both are capped, so the score stays between 0.25 and 1.
  const Case cases[] = {
      {9, 4.5, 0.625},  // 0.25 + 0.175 + 0.2
      {0, 1, 0.25},     {0, -5, 0.25},  {18, 1, 0.6}, {40, 1, 0.6}, {0, 8, 0.65}, {18, 8, 1.0}, {40, 30, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(flowScore(c.water, c.maxTemperature), c.score, 1e-9) << c.water << " mm, " << c.maxTemperature << " C";
  }
}

TEST(FirefallScores, MoonlightCountsFromSixtyFivePercent) {
  struct Case {
    double illumination;
    double score;
  };
  // Linear from 0.65 to 1: 0.825 is halfway and gives 0.5, and less light gives 0 rather than a
  // negative score.
  const Case cases[] = {{0.64, 0}, {0.65, 0}, {0.66, 0.01 / 0.35}, {0.825, 0.5}, {1.0, 1.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(moonlightScore(c.illumination), c.score, 1e-9) << "illumination " << c.illumination;
  }
  EXPECT_NEAR(moonlightScore(0.66), 0.029, 0.0005);
}

TEST(FirefallScores, VerdictThresholdsAreInclusive) {
  struct Case {
    double score;
    FirefallVerdict verdict;
  };
  // Good starts at exactly 0.72 and possible at exactly 0.45; the rows 0.0001 lower fall to the
  // next verdict.
  const Case cases[] = {{1.0, FirefallVerdict::good},      {0.72, FirefallVerdict::good},
                        {0.7199, FirefallVerdict::possible}, {0.45, FirefallVerdict::possible},
                        {0.4499, FirefallVerdict::poor},    {0.0, FirefallVerdict::poor}};
  for (const Case& c : cases) EXPECT_EQ(firefallVerdictFor(c.score), c.verdict) << "score " << c.score;
}

}  // namespace
}  // namespace orvane::weather
