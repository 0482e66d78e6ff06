#include "planning/live_moon/core/lunar_disc_orientation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(LunarDiscOrientation, StoresTheWrappedRotationAndTheLibrationSines) {
  const LunarDiscOrientation o = newDiscOrientation({30, -6, 12}, 190);
  EXPECT_DOUBLE_EQ(o.rotation, -170);
  EXPECT_DOUBLE_EQ(o.librationLongitude, 30);
  EXPECT_DOUBLE_EQ(o.librationLatitude, -6);
  EXPECT_NEAR(o.negSinLongitude, -0.5, 1e-15);
  EXPECT_NEAR(o.sinLatitude, std::sin(-6 * M_PI / 180), 1e-15);

  const LunarDiscOrientation turned = rotateDiscOrientation(o, 350);
  EXPECT_DOUBLE_EQ(turned.rotation, -180);
  EXPECT_DOUBLE_EQ(turned.librationLongitude, o.librationLongitude);
  EXPECT_DOUBLE_EQ(turned.librationLatitude, o.librationLatitude);
  EXPECT_DOUBLE_EQ(turned.negSinLongitude, o.negSinLongitude);
  EXPECT_DOUBLE_EQ(turned.sinLatitude, o.sinLatitude);
}

// The parallactic angle is 0 on the meridian and at the pole, and ±90 for a
// Moon rising or setting on the equator.
TEST(LunarDiscOrientation, TurnsByTheParallacticAngleAndTheAxisAngle) {
  const struct {
    double altitude, azimuth, latitude, rotation;
  } cases[] = {{30, 180, 45, -20}, {40, 123, 90, -20}, {0, 90, 0, -110}, {0, 270, 0, 70}, {50, 0, -45, 160}};
  for (const auto& c : cases) {
    EXPECT_NEAR(lunarDiscOrientation({0, 0, 20}, c.altitude, c.azimuth, c.latitude).rotation, c.rotation, 1e-9)
        << c.azimuth << " " << c.latitude;
  }
}

TEST(SunDirectionOnMoon, PointsAtTheViewerAtFullMoonAndAlongTheBrightLimbAtQuarter) {
  const LunarDiscOrientation straight = newDiscOrientation({0, 0, 0}, 0);
  const MoonFrameVector full = sunDirectionOnMoon(straight, 0, 37, 1, 0);
  EXPECT_NEAR(full.x, 0, 1e-12);
  EXPECT_NEAR(full.y, 0, 1e-12);
  EXPECT_NEAR(full.z, 1, 1e-12);
  // Bright limb −90 puts θ at 0: the Sun lies straight north on an upright disc.
  const MoonFrameVector north = sunDirectionOnMoon(straight, 90, -90, 1, 0);
  EXPECT_NEAR(north.y, 1, 1e-12);
  // Turning the disc by ρ moves the same sky direction by −ρ in the Moon's frame.
  const MoonFrameVector east = sunDirectionOnMoon(straight, 90, -90, 0, -1);
  EXPECT_NEAR(east.x, 1, 1e-12);
  // A libration in longitude tilts the direction out of the view frame but keeps it a unit vector.
  const MoonFrameVector tilted = sunDirectionOnMoon(newDiscOrientation({7, -5, 0}, 0), 60, 10, 1, 0);
  EXPECT_NEAR(std::hypot(tilted.x, tilted.y, tilted.z), 1, 1e-12);
  EXPECT_GT(std::abs(tilted.z - 0.5), 1e-3);
}

}  // namespace
}  // namespace orvane::planning
