
/*
 * Checks how aurora grid points become an elevation angle above the horizon and how a probability
 * becomes a colour. Two helpers put points at a known distance from the place, so the expected
 * angle and the range limit are worked out apart from the code under test. A grid point is written
 * as longitude, latitude and per cent, while auroraElevationAt takes the latitude of the place
 * before its longitude.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map/legend/core/aurora_elevation.h"

namespace orvane::map {
namespace {

constexpr double kRadius = 6'371'000;

// The latitude `metres` north of a place along its meridian.
double northBy(double latitude, double metres) { return latitude + metres / kRadius * 180 / std::numbers::pi; }

// The longitude `metres` east of (latitude, 10) on the same parallel, by the haversine formula.
double eastBy(double latitude, double metres) {
  // On one parallel the haversine formula shrinks to sin(d / 2R) = cos(latitude) * sin(half the
  // longitude difference). For 2,292 km at 60 degrees that is 0.1789 / 0.5, which puts the point
  // about 41.9 degrees further east. The distance runs along the great circle, not along the
  // parallel.
  const double half = std::asin(std::sin(metres / (2 * kRadius)) / std::cos(latitude * std::numbers::pi / 180));
  return 10 + 2 * half * 180 / std::numbers::pi;
}

TEST(AuroraElevationTest, OverheadPointGivesNinetyDegrees) {
  const auto elevation = auroraElevationAt({{10, 65, 50}}, 65, 10);
  ASSERT_TRUE(elevation);
  EXPECT_NEAR(*elevation, 90, 1e-9);
}

TEST(AuroraElevationTest, ElevationFallsWithDistanceOnTheSphere) {
  // 1000 km north: the 400 km shell stands at atan2(cos a * R2 - R1, sin a * R2).
  const double d = 1'000'000;
  // The angle at the Earth's centre is about 0.157 rad here, which gives an elevation of roughly
  // 16.7 degrees.
  const double a = d / kRadius;
  const double expected = std::atan2(std::cos(a) * 6'771'000 - kRadius, std::sin(a) * 6'771'000) * 180 / std::numbers::pi;
  const auto elevation = auroraElevationAt({{10, northBy(60, d), 30}}, 60, 10);
  ASSERT_TRUE(elevation);
  EXPECT_NEAR(*elevation, expected, 1e-6);
  EXPECT_GT(*elevation, 0);
}

TEST(AuroraElevationTest, PointsThatDoNotQualifyAreSkipped) {
  struct Case {
    const char* name;
    common::AuroraGridPoint point;
    double placeLatitude;
    bool counts;
  };
  // In the equator cases the place lies on the point itself, so distance cannot be what rules the
  // point out.
  const Case cases[] = {
      {"probability 4.9 % is ignored however close", {10, 60, 4.9}, 60, false},
      {"probability 5 % counts", {10, 60, 5}, 60, true},
      {"10 degrees from the equator is ignored", {10, 10, 80}, 10, false},
      {"southern point 10 degrees from the equator is ignored", {10, -10, 80}, -10, false},
      {"just beyond 10 degrees counts", {10, 10.01, 80}, 10.01, true},
      {"more than 20.6 degrees of latitude away", {10, 70.7, 80}, 50, false},
      // Within rounding of the distance computation.
      {"exactly 2,292 km still counts", {eastBy(60, 2'291'999.999), 60, 80}, 60, true},
      {"2,292.001 km does not", {eastBy(60, 2'292'001), 60, 80}, 60, false},
      {"NaN probability is ignored", {10, 60, std::nan("")}, 60, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(auroraElevationAt({c.point}, c.placeLatitude, 10).has_value(), c.counts) << c.name;
  }
}

TEST(AuroraElevationTest, TheNearestPointWinsAndTiesKeepTheFirst) {
  // Distance decides, not probability: 10 % at 300 km beats 40 % at 800 km.
  const std::vector<common::AuroraGridPoint> grid{{10, northBy(60, 800'000), 40}, {10, northBy(60, 300'000), 10},
                                          {10, northBy(60, 300'000), 90}};
  const auto nearest = auroraElevationAt(grid, 60, 10);
  const auto alone = auroraElevationAt({grid[1]}, 60, 10);
  ASSERT_TRUE(nearest && alone);
  EXPECT_DOUBLE_EQ(*nearest, *alone);
  EXPECT_FALSE(auroraElevationAt({}, 60, 10));
}

TEST(AuroraElevationTest, ProbabilityColoursFollowTheRamp) {
  struct Case {
    double percent;
    std::uint32_t argb;
  };
  // Values outside 0 to 100 take the colour of the nearer end. At 5 % the alpha is (68 + 255) / 2
  // = 161.5, rounded to 162 or 0xA2.
  const Case cases[] = {
      {0, 0x448FA57Eu},   {-5, 0x448FA57Eu},  {10, 0xFF04DB02u}, {90, 0xFFFC0000u},
      {100, 0xFFC90600u}, {120, 0xFFC90600u}, {70, 0xFFFEA900u}, {50, 0xFFFFFC01u},
      // Halfway between 0 % and 10 %: each channel blended and rounded.
      {5, 0xA24AC040u},
      // 95 %: halfway between the last two stops.
      {95, 0xFFE30300u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(auroraProbabilityColour(c.percent), c.argb) << c.percent;
  }
}

}  // namespace
}  // namespace orvane::map
