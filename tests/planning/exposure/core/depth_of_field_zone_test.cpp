/*
 * Checks the limits of sharpness around a focus distance, and the test for being focused at a
 * distance, against worked numbers in metres. The same 50 mm, f/8 setting is used throughout,
 * first at 5 m, then around its hyperfocal distance and at infinity. Infinite limits are compared
 * exactly because a tolerance has no meaning there.
 */
#include "planning/exposure/core/depth_of_field_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(DepthOfFieldZoneTest, FiftyMillimetresAtF8FocusedAtFiveMetres) {
  const DepthOfFieldZone zone = depthOfFieldZone(50, 8, 0.03, 5);
  EXPECT_NEAR(zone.hyperfocalM, 10.4667, 1e-4);  // 50 x 50 / 0.24 + 50 mm
  EXPECT_NEAR(zone.nearM, 3.39, 0.005);
  EXPECT_NEAR(zone.farM, 9.53, 0.005);
  EXPECT_NEAR(zone.totalM, 6.14, 0.005);
  EXPECT_NEAR(zone.frontM, 5 - zone.nearM, 1e-12);
  EXPECT_NEAR(zone.behindM, zone.farM - 5, 1e-12);
}

TEST(DepthOfFieldZoneTest, AtOrBeyondTheHyperfocalDistanceTheFarSideIsInfinite) {
  const double hyperfocal = depthOfFieldZone(50, 8, 0.03, 5).hyperfocalM;
  // The first focus is the hyperfocal distance itself, so the bound belongs to the infinite side.
  for (const double focus : {hyperfocal, hyperfocal * 1.5, 1000.0}) {
    const DepthOfFieldZone zone = depthOfFieldZone(50, 8, 0.03, focus);
    EXPECT_EQ(zone.farM, kInf) << focus;
    EXPECT_EQ(zone.behindM, kInf) << focus;
    EXPECT_EQ(zone.totalM, kInf) << focus;
  }
  // Just short of it the far limit is finite.
  EXPECT_TRUE(std::isfinite(depthOfFieldZone(50, 8, 0.03, hyperfocal * 0.99).farM));
}

TEST(DepthOfFieldZoneTest, FocusedAtInfinityTheNearLimitIsTheHyperfocalDistance) {
  const DepthOfFieldZone zone = depthOfFieldZone(50, 8, 0.03, kInf);
  EXPECT_EQ(zone.nearM, zone.hyperfocalM);
  EXPECT_EQ(zone.farM, kInf);
  EXPECT_EQ(zone.totalM, kInf);
}

TEST(DepthOfFieldZoneTest, FocusedAtMeansWithinHalfAPercent) {
  // Half a percent of 10 is 0.05, so 0.049 off passes and 0.05 off fails.
  EXPECT_TRUE(isFocusedAt(10, 10));
  EXPECT_TRUE(isFocusedAt(10.049, 10));
  EXPECT_FALSE(isFocusedAt(10.05, 10));
  EXPECT_TRUE(isFocusedAt(9.951, 10));
  EXPECT_FALSE(isFocusedAt(9.95, 10));
  EXPECT_FALSE(isFocusedAt(kInf, 10));
  EXPECT_FALSE(isFocusedAt(10, kInf));
  // Equality is not enough: zero and negative distances are rejected even against themselves.
  EXPECT_FALSE(isFocusedAt(0, 0));
  EXPECT_FALSE(isFocusedAt(-1, -1));
  EXPECT_FALSE(isFocusedAt(std::nan(""), 10));
}

}  // namespace
}  // namespace orvane::planning
