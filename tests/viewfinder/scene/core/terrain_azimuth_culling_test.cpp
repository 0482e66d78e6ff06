/*
 * Checks when terrain may be skipped by its bearing alone, and which bearings are skipped.
 * azimuthCullingFor turns a camera pose and viewport into a heading and a limit either side of it,
 * or into nothing when the pose is outside the range where the shortcut applies.
 * isOutsideAzimuthLimit then compares a vertex's bearing with that pair, whichever way round the
 * circle the bearing is written.
 */
#include "viewfinder/scene/core/terrain_azimuth_culling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

// Each case starts from a fresh copy of this pose, so a change made by one cannot leak into the
// next.
ViewCameraPose levelPose() {
  ViewCameraPose pose;
  pose.fieldOfView = 1.0;
  pose.heading = 0.3;
  return pose;
}

TEST(TerrainAzimuthCulling, AppliesOnlyInsideEachOfItsLimits) {
  struct Case {
    const char* name;
    void (*change)(ViewCameraPose&);
    bool applies;
  };
  // The limits are separate: a level view with a field of view of 1.3 has a half angle of 0.65,
  // far below the 1.1 tilt limit, and is still refused. In the zoom rows, 0.55 + 0.5806 exceeds
  // 1.1 while 0.55 + 0.5 does not.
  const Case cases[] = {
      {"level, at the centre", [](ViewCameraPose&) {}, true},
      {"eye 4.99 m off", [](ViewCameraPose& p) { p.x = 3, p.y = 3.99; }, true},
      {"eye 5 m off", [](ViewCameraPose& p) { p.x = 3, p.y = 4; }, false},
      {"full sphere", [](ViewCameraPose& p) { p.projection = ViewProjectionKind::sphere360; }, false},
      {"fisheye", [](ViewCameraPose& p) { p.projection = ViewProjectionKind::fisheye; }, true},
      {"field of view just under 1.3", [](ViewCameraPose& p) { p.fieldOfView = 1.2999, p.pitch = 0; }, true},
      {"field of view 1.3", [](ViewCameraPose& p) { p.fieldOfView = 1.3; }, false},
      // half = atan(tan(0.5)) = 0.5: a tilt of 1.1 at a pitch of 0.6.
      {"pitch just under the tilt limit", [](ViewCameraPose& p) { p.pitch = 0.6 - 1e-9; }, true},
      {"pitch just past the tilt limit", [](ViewCameraPose& p) { p.pitch = 0.6 + 1e-9; }, false},
      {"looking down as far", [](ViewCameraPose& p) { p.pitch = -0.6 - 1e-9; }, false},
      // A zoom divisor of 1.2 widens half to atan(1.2 tan 0.5) = 0.5806.
      {"zoomed out past the limit", [](ViewCameraPose& p) { p.pitch = 0.55, p.rectilinearZoom = 1.2; }, false},
      {"the same unzoomed", [](ViewCameraPose& p) { p.pitch = 0.55; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewCameraPose pose = levelPose();
    c.change(pose);
    EXPECT_EQ(azimuthCullingFor(pose, {1600, 900}).has_value(), c.applies);
  }
}

TEST(TerrainAzimuthCulling, TheLimitWidensWithTheAspectTheZoomAndTheTilt) {
  ViewCameraPose pose = levelPose();
  pose.heading = -0.5;  // moved into 0 .. 2π
  pose.pitch = 0.2;
  pose.rectilinearZoom = 0.8;
  const auto culling = azimuthCullingFor(pose, {1600, 900});
  ASSERT_TRUE(culling.has_value());
  EXPECT_NEAR(culling->heading, 2 * kPi - 0.5, 1e-12);
  // tilt = 0.2 + atan(0.8 tan 0.5); limit = 16/9 × 0.5 × 0.8 / cos(tilt) + 0.5.
  const double tilt = 0.2 + std::atan(0.8 * std::tan(0.5));
  // The tilt is about 0.612, so the limit is 0.711 / 0.819 + 0.5, about 1.37. The division stays
  // bounded because poses tilted beyond 1.1 get no culling, which keeps the cosine above 0.45.
  EXPECT_NEAR(culling->limit, 16.0 / 9 * 0.5 * 0.8 / std::cos(tilt) + 0.5, 1e-12);
}

TEST(TerrainAzimuthCulling, VerticesEitherSideOfTheLimitAndAcrossNorth) {
  const AzimuthCulling culling{0.2, 1.0};
  struct Case {
    double azimuth;
    bool outside;
  };
  const Case cases[] = {
      {1.2 - 1e-9, false},                                // just inside the limit east
      {1.2 + 1e-9, true},                                 // just beyond
      {-0.8 + 1e-9, false},                               // just inside west, as a negative bearing
      {2 * kPi - 0.8 - 1e-9, true},                       // just beyond, as 0 .. 2π
      {2 * kPi - 0.7, false},                             // across north
      {-kPi + 0.1, true},                                 // a bearing of atan2 behind
      {std::numeric_limits<double>::quiet_NaN(), false},  // the mesh's centre
  };
  // The kept range is −0.8 .. 1.2, so the difference from the heading must be wrapped before
  // comparing: 2π − 0.7 is 0.9 away, not 5.4. NaN has to count as inside, which a test written as
  // "not within the limit" would get wrong.
  for (const Case& c : cases) EXPECT_EQ(isOutsideAzimuthLimit(culling, c.azimuth), c.outside) << c.azimuth;
}

}  // namespace
}  // namespace orvane::viewfinder
