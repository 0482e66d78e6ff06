/*
 * Checks how linkCameraMarker describes the camera pin as a link candidate: with no pin the
 * candidate stays empty, with one it gets the pin's position, a height and fixed texts. The two
 * arguments end up as the flag saying whether the height is an elevation and as the height itself.
 * Results land in the CameraPinGroundState singleton, which outlives a test, so the fixture clears
 * it before and after.
 */
#include "map/pins/camera_marker_link.h"

#include <gtest/gtest.h>

#include "common/terrain/camera_pin_ground_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

class CameraMarkerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    map::resetHomeMapCameraStateForTesting();
    auto& ground = common::CameraPinGroundState::instance();
    ground.cameraMarkerLinkCandidate.reset();
    ground.cameraMarkerLink.setValue(std::nullopt);
    HomeMapController::instance().resetForTesting();
  }
};

TEST_F(CameraMarkerLinkTest, TheLinkedMarkerStandsAtTheCameraPin) {
  runTask(linkCameraMarker(true, 12.5));
  EXPECT_FALSE(common::CameraPinGroundState::instance().cameraMarkerLinkCandidate);  // no camera pin yet

  placeHomeMapPin(common::HomeMapPinKind::camera, common::GeoPoint{46, 7}, {.resolveGroundElevation = false});
  runTask(linkCameraMarker(false, -5));
  // Bound to the singleton's field and not to a copy, so the checks after the next call read the
  // new candidate through it.
  const auto& linked = common::CameraPinGroundState::instance().cameraMarkerLinkCandidate;
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->id, "link:camera_marker");
  EXPECT_EQ(linked->title, "Camera Marker");
  EXPECT_EQ(linked->point, (common::GeoPoint{46, 7}));
  EXPECT_EQ(linked->height, 0);  // a negative height counts as 0
  EXPECT_FALSE(linked->heightIsElevation);
  EXPECT_EQ(linked->width, 2.0);
  EXPECT_EQ(linked->distance, 0);
  EXPECT_FALSE(linked->overlayText);
  EXPECT_FALSE(linked->markerRef);

  runTask(linkCameraMarker(true, 431.2));
  EXPECT_EQ(linked->height, 431.2);
  EXPECT_TRUE(linked->heightIsElevation);
}

}  // namespace
}  // namespace orvane::map
