#include "viewfinder/sky/core/view_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

void expectVector(const base::LocalVector& v, double x, double y, double z, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-12) << what;
  EXPECT_NEAR(v.y, y, 1e-12) << what;
  EXPECT_NEAR(v.z, z, 1e-12) << what;
}

TEST(ViewProjection, ScalesAndCentreByKind) {
  struct Case {
    ViewProjectionKind kind;
    double fieldOfView, zoom;
    ViewportSize size;
    double focalScale, fisheyeScale;
    bool rectilinear, sphere360;
  };
  const Case cases[] = {
      // Half height over tan(45°) is the half height; the zoom divides it.
      {ViewProjectionKind::rectilinear, kPi / 2, 2, {800, 600}, 150, 600 / (kPi / 2), true, false},
      // The zoom only applies to the rectilinear kind.
      {ViewProjectionKind::fisheye, kPi, 3, {400, 400}, 200 / std::tan(kPi / 2), 400 / kPi, false, false},
      {ViewProjectionKind::sphere360, 2 * kPi, 1, {1000, 500}, 250 / std::tan(kPi), 0.48 * 500 / (2 * kPi), false,
       true},
  };
  for (const Case& c : cases) {
    const ViewCameraPose pose{.fieldOfView = c.fieldOfView, .projection = c.kind, .rectilinearZoom = c.zoom};
    const ViewProjection p = buildViewProjection(pose, c.size);
    EXPECT_NEAR(p.focalScale, c.focalScale, 1e-9 * std::abs(c.focalScale));
    EXPECT_DOUBLE_EQ(p.fisheyeScale, c.fisheyeScale);
    EXPECT_EQ(p.rectilinear, c.rectilinear);
    EXPECT_EQ(p.sphere360, c.sphere360);
    EXPECT_DOUBLE_EQ(p.centreX, c.size.width / 2);
    EXPECT_DOUBLE_EQ(p.centreY, c.size.height / 2);
    EXPECT_DOUBLE_EQ(p.nearLimit, 0.3);
    EXPECT_EQ(p.pose, pose);
    EXPECT_EQ(p.viewport, c.size);
  }
}

TEST(ViewProjection, AxesFollowHeadingPitchAndRoll) {
  // Looking east and level: forward east, right south, up up.
  ViewProjection p = buildViewProjection({.heading = kPi / 2, .fieldOfView = 1}, {100, 100});
  expectVector(p.forward, 1, 0, 0, "east forward");
  expectVector(p.right, 0, -1, 0, "east right");
  expectVector(p.up, 0, 0, 1, "east up");

  // Looking north, 90° up: forward to the zenith, the top of the picture south.
  p = buildViewProjection({.pitch = kPi / 2, .fieldOfView = 1}, {100, 100});
  expectVector(p.forward, 0, 0, 1, "zenith forward");
  expectVector(p.right, 1, 0, 0, "zenith right");
  expectVector(p.up, 0, -1, 0, "zenith up");

  // Looking north, turned a quarter clockwise: the right side points down.
  p = buildViewProjection({.roll = kPi / 2, .fieldOfView = 1}, {100, 100});
  expectVector(p.forward, 0, 1, 0, "rolled forward");
  expectVector(p.right, 0, 0, -1, "rolled right");
  expectVector(p.up, 1, 0, 0, "rolled up");
}

}  // namespace
}  // namespace orvane::viewfinder
