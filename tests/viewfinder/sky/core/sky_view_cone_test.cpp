#include "viewfinder/sky/core/sky_view_cone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180 / kPi;

ViewProjection projectionOf(ViewProjectionKind kind, double heading, double pitch, double fieldOfView,
                            ViewportSize size) {
  ViewCameraPose pose;
  pose.heading = heading;
  pose.pitch = pitch;
  pose.fieldOfView = fieldOfView;
  pose.projection = kind;
  return buildViewProjection(pose, size);
}

TEST(SkyViewCone, CentredOnTheLineOfSightReachingPastTheCorners) {
  struct Case {
    const char* what;
    ViewProjectionKind kind;
    double fieldOfView;
    ViewportSize size;
    double radius;
  };
  const Case cases[] = {
      // Focal scale 300 px: the corner 500 px out lies atan(5/3) off the axis.
      {"wide lens", ViewProjectionKind::rectilinear, kPi / 2, {800, 600}, std::atan(5.0 / 3.0) * kDegrees + 8},
      // A 2° lens still gets the 8° margin.
      {"long lens", ViewProjectionKind::rectilinear, 2 / kDegrees, {100, 100},
       std::atan(std::hypot(50.0, 50.0) / (50 / std::tan(1 / kDegrees))) * kDegrees + 8},
      // 424 px at 600/π px per radian is 127° out: clamped to 90°.
      {"fisheye", ViewProjectionKind::fisheye, kPi, {600, 600}, 90},
  };
  for (const Case& c : cases) {
    const SkyViewCone cone = viewfinderViewCone(projectionOf(c.kind, kPi / 2, kPi / 6, c.fieldOfView, c.size));
    EXPECT_NEAR(cone.azimuth, 90, 1e-9) << c.what;
    EXPECT_NEAR(cone.altitude, 30, 1e-9) << c.what;
    EXPECT_NEAR(cone.radius, c.radius, 1e-9) << c.what;
  }
}

TEST(SkyViewCone, AViewStraightUpWithItsCornerAQuarterTurnOutStaysAtNinetyDegrees) {
  // A fisheye over 600 x 600 px whose corner, 300·√2 px out, lies 90° off
  // the axis: 90 + 8 = 98 is clamped to 90; just inside that, 89 + 8 is too.
  const double corner = std::hypot(300.0, 300.0);
  for (const double degrees : {90.0, 82.0}) {
    // Field across the height so that the corner lands `degrees` out.
    const double fieldOfView = 600 / (corner / (degrees / kDegrees));
    const SkyViewCone cone =
        viewfinderViewCone(projectionOf(ViewProjectionKind::fisheye, 0, kPi / 2, fieldOfView, {600, 600}));
    EXPECT_NEAR(cone.altitude, 90, 1e-9);
    EXPECT_NEAR(cone.radius, std::min(90.0, degrees + 8), 1e-9) << degrees;
  }
}

TEST(SkyViewCone, TheKeyChangesWithTheRoundedDirectionRadiusOrSize) {
  const SkyViewConeKey key = skyViewConeKey({30.2, 359.7, 40.4}, {800, 600});
  EXPECT_EQ(key, skyViewConeKey({29.8, 0.3, 39.6}, {800, 600})) << "north either side of 360°";
  EXPECT_NE(key, skyViewConeKey({30.2, 1.6, 40.4}, {800, 600}));
  EXPECT_NE(key, skyViewConeKey({30.2, 359.7, 41.6}, {800, 600}));
  EXPECT_NE(key, skyViewConeKey({30.2, 359.7, 40.4}, {800, 601}));
}

}  // namespace
}  // namespace orvane::viewfinder
