/*
 * Derives figures from a finished metering: the share of clipped pixels, the stops that bring the
 * brightest channel to a target level, and the gap between the two brightest of several values.
 * Levels are converted to linear light before they are compared, since a stop is a doubling of
 * light and not of the sRGB level. Input that offers nothing to divide by gets a fixed answer.
 */
#include "planning/exposure/core/metering_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace orvane::planning {
namespace {

// Linear light of sRGB level 128 (IEC 61966-2-1), as published in colour-space tables.
constexpr double kLinearOf128 = 0.2158605001138992;

RegionMetering region(int red, int green, int blue, int pixels = 100, int clipped = 0) {
  RegionMetering m;
  m.pixelCount = pixels;
  m.clippedPixelCount = clipped;
  m.percentileRed = red;
  m.percentileGreen = green;
  m.percentileBlue = blue;
  return m;
}

TEST(MeteringStatisticsTest, ClippedFraction) {
  // No pixels counts as nothing clipped, not as 0 / 0.
  EXPECT_EQ(clippedFraction(region(0, 0, 0, 0, 0)), 0);
  EXPECT_EQ(clippedFraction(region(0, 0, 0, 200, 50)), 0.25);
  EXPECT_EQ(clippedFraction(region(255, 255, 255, 7, 7)), 1);
}

TEST(MeteringStatisticsTest, StopsToTargetFromTheBrightestChannel) {
  struct Case {
    RegionMetering region;
    int target;
    double stops;
  };
  // The result is log2 of target light over measured light. From 255 down to 128 this is
  // log2(0.2159), about -2.2 stops, and the way back has the opposite sign. The black region
  // cannot be scaled and gets 6.
  const Case cases[] = {
      {region(255, 10, 10), 128, std::log2(kLinearOf128)},
      {region(10, 20, 128), 255, -std::log2(kLinearOf128)},
      {region(40, 200, 90), 200, 0},
      {region(0, 0, 0), 128, 6},  // no light to scale from
  };
  for (const Case& c : cases)
    EXPECT_NEAR(stopsToTarget(c.region, c.target), c.stops, 1e-6)
        << c.region.percentileRed << " " << c.region.percentileGreen << " " << c.region.percentileBlue;
}

TEST(MeteringStatisticsTest, PeakGapBetweenTheTwoBrightest) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> values;
    double stops;
  };
  // Order does not matter: 12 and 3 are the two highest of the second triple, and log2(12 / 3) =
  // 2. A repeated maximum gives 0, as does a list with fewer than two positive values.
  const Case cases[] = {
      {{4, 2, 1}, 1}, {{1, 4, 2}, 1}, {{3, 12, 1.5}, 2}, {{12, 3, 12}, 0}, {{5}, 0},
      {{}, 0},        {{4, 0}, 0},    {{4, -1}, 0},      {{-1, -2}, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(peakGapStops(c.values), c.stops) << ::testing::PrintToString(c.values);
  // A broken reading is not hidden behind the valid ones.
  EXPECT_TRUE(std::isnan(peakGapStops({4, nan, 2})));
}

}  // namespace
}  // namespace orvane::planning
