/*
 * Checks the calculations behind the rocket overlay: the angle at which one place sees a point
 * above another, the choice of one launch from a list of candidates, and the text key built for an
 * overlay. Altitudes are in kilometres and times in milliseconds.
 */
#include "viewfinder/overlays/core/rocket_overlay_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::viewfinder {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;

TEST(RocketOverlayGeometry, TheElevationAngleFollowsTheCurvedGround) {
  EXPECT_DOUBLE_EQ(rocketElevationAngle(28, -80, 0, 28, -80, 100), 90);
  EXPECT_DOUBLE_EQ(rocketElevationAngle(28, -80, 0.5, 28, -80, 0.1), -90);
  // 100 km up, 1° (111.2 km) of ground away along the meridian.
  const double c = M_PI / 180;
  // Measured from the Earth's centre, the target sits 6471 × cos 1° − 6371 ≈ 99.0 km above the
  // observer's level and 112.9 km to the side, hence 41.24°; flat ground would give about 42°.
  const double expected = std::atan2(std::cos(c) * 6471 - 6371, 6471 * std::sin(c)) * 180 / M_PI;
  EXPECT_NEAR(rocketElevationAngle(28, -80, 0, 29, -80, 100), expected, 1e-9);
  EXPECT_NEAR(expected, 41.24, 0.01);
  // A point on the ground far away lies below the horizon.
  EXPECT_LT(rocketElevationAngle(0, 0, 0, 0, 10, 0), 0);
}

TEST(RocketOverlayGeometry, TheNearestLaunchWithinFourHoursIsPicked) {
  const std::int64_t t = 1'700'000'000'000;
  // noPad is just one minute away and still loses: a candidate lacking a pad coordinate or a time
  // is passed over.
  std::vector<OverlayLaunchCandidate> launches = {
      {.id = "late", .timeMs = t + 210 * kMinute, .padLatitude = 28, .padLongitude = -80},
      {.id = "early", .timeMs = t - 179 * kMinute, .padLatitude = 28, .padLongitude = -80},
      {.id = "noPad", .timeMs = t + kMinute, .padLatitude = std::nullopt, .padLongitude = -80},
      {.id = "noTime", .timeMs = std::nullopt, .padLatitude = 28, .padLongitude = -80},
  };
  EXPECT_EQ(pickOverlayLaunch(launches, t), 1u) << "2 h 59 min before beats 3 h 30 min after";
  launches.erase(launches.begin() + 1);
  EXPECT_EQ(pickOverlayLaunch(launches, t), 0u) << "3 h 30 min counts as 3 whole hours";
  EXPECT_FALSE(pickOverlayLaunch({{.id = "far", .timeMs = t + 240 * kMinute, .padLatitude = 0, .padLongitude = 0}}, t))
      << "4 h away is never chosen";
  const std::vector<OverlayLaunchCandidate> tie = {
      {.id = "a", .timeMs = t + 30 * kMinute, .padLatitude = 0, .padLongitude = 0},
      {.id = "b", .timeMs = t - 30 * kMinute, .padLatitude = 0, .padLongitude = 0},
  };
  // Equally far before and after, so the first entry in the list wins.
  EXPECT_EQ(pickOverlayLaunch(tie, t), 0u);
}

TEST(RocketOverlayGeometry, TheKeyNamesPlaceCorrectionLaunchAndRevision) {
  // The third value is written in thousandths, 0.0124 giving 12, and a missing fourth value
  // becomes a dash.
  EXPECT_EQ(rocketOverlayKey(28.5, -80.123456, 0.0124, std::nullopt, "L1", 3), "28.50000_-80.12346_12_-_L1_3");
  EXPECT_EQ(rocketOverlayKey(0, 0, 0, 1.5, "L2", 0), "0.00000_0.00000_0_1500_L2_0");
}

}  // namespace
}  // namespace orvane::viewfinder
