/*
 * Checks the area of a latitude and longitude outline on a sphere of 6371 km radius against shapes
 * whose area is known. The tolerances scale with the expected area.
 */
#include "aerospace/station_transits/core/common_zone_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvane::aerospace {
namespace {

constexpr double kRadius = 6371.0;

TEST(CommonZoneArea, FewerThanThreePointsHaveNoArea) {
  EXPECT_EQ(commonZoneAreaKm2({}), 0);
  EXPECT_EQ(commonZoneAreaKm2({{10, 20}, {10.1, 20.1}}), 0);
}

TEST(CommonZoneArea, AnOctantIsAnEighthOfTheSphereInEitherWinding) {
  const std::vector<LatLngPair> octant{{0, 0}, {0, 90}, {90, 0}};
  // About 63.76 million km², so the tolerance of one millionth is about 64 km². The reversed
  // outline must give the same positive value.
  const double eighth = 4 * M_PI * kRadius * kRadius / 8;
  EXPECT_NEAR(commonZoneAreaKm2(octant), eighth, 1e-6 * eighth);
  std::vector<LatLngPair> reversed(octant.rbegin(), octant.rend());
  EXPECT_NEAR(commonZoneAreaKm2(reversed), eighth, 1e-6 * eighth);
}

TEST(CommonZoneArea, ASmallSquareNearTheEquatorMatchesItsPlaneArea) {
  // 0.01° is 1.112 km on this sphere: a square of about 1.236 km².
  const double side = kRadius * 0.01 * M_PI / 180;
  const std::vector<LatLngPair> square{{0, 0}, {0, 0.01}, {0.01, 0.01}, {0.01, 0}};
  EXPECT_NEAR(commonZoneAreaKm2(square), side * side, 1e-4 * side * side);
}

}  // namespace
}  // namespace orvane::aerospace
