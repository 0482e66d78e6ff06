/*
 * Checks how a rooftop under the camera changes its height, either as an addition above the ground
 * or as an elevation of its own.
 */
#include <gtest/gtest.h>

#include "common/markers/camera_marker_candidate.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "map/state/home_map_camera_state.h"

namespace orvane::common {
namespace {

TEST(RooftopHeight, RooftopLiftsTheCameraOrGivesItsElevation) {
  struct Case {
    std::optional<CameraMarkerHit> rooftop;
    double cameraAboveGround;
    std::optional<double> standingElevation;
  };
  const double surfaceHeight = map::homeMapCameraState().cameraHeightM.value();
  // The expected heights below are fixed numbers built on 1.5 in shared state, so a different
  // value stops the test here.
  ASSERT_EQ(surfaceHeight, 1.5);
  EXPECT_FALSE(CameraPinGroundState::instance().cameraMarkerLink.value());
  // A height above ground is added, 1.5 + 30 = 31.5. One from sea level adds nothing and is
  // returned as the standing elevation, 412.
  const Case cases[] = {
      {std::nullopt, 1.5, std::nullopt},
      {CameraMarkerHit{"Tower", 30, false, 2}, 31.5, std::nullopt},
      {CameraMarkerHit{"Summit hut", 412, true, 2}, 1.5, 412},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(surfaceHeight + rooftopHeightAboveGround(c.rooftop), c.cameraAboveGround);
    EXPECT_EQ(rooftopStandingElevation(c.rooftop), c.standingElevation);
  }
}

}  // namespace
}  // namespace orvane::common
