/*
 * Checks what saving a camera elevation does to the shared pin state and to the stored spots.
 * saveCameraElevationHere takes elevation, height and radius; it sets the ground override and
 * drops the explicit flag in both tests. With a camera pin it also publishes the spot as the
 * applied one and writes a row at the pin's position, while without a pin the applied spot is
 * emptied.
 */
#include "map/pins/camera_spots.h"

#include <gtest/gtest.h>

#include "common/terrain/camera_pin_ground_state.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_loading.h"
#include "support/task_runner.h"
#include "user_data/camera_elevation/camera_elevation_store.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

constexpr common::GeoPoint kPin{47.1, 8.2};

class CameraSpotsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    // An empty position takes the pin away again. This comes before reset() so that state touched
    // by the call is still cleared for the next test.
    placeHomeMapPin(HomeMapPinKind::camera, std::nullopt, {.resolveGroundElevation = false});
    reset();
  }
  static void reset() {
    map::resetHomeMapCameraStateForTesting();
    cameraGroundElevationOverride().setValue(std::nullopt);
    appliedCameraElevation().setValue(std::nullopt);
    common::CameraPinGroundState::instance().explicitGroundElevationSet = false;
    // Each test has its own support folder, and so its own store.
    user_data::closeCameraElevationStoreForTesting();
  }
  static common::CameraPinGroundState& ground() { return common::CameraPinGroundState::instance(); }
};

// The spot is the ground of the place, not a value the user fixed: the
// explicit flag, which a plan writes out and which keeps the 3D ground from
// the pin, goes even when the user had set one before.
TEST_F(CameraSpotsTest, ASavedSpotSetsTheGroundAsTheSpotsAndKeepsTheSurfaceHeight) {
  placeHomeMapPin(HomeMapPinKind::camera, kPin, {.resolveGroundElevation = false});
  // Both rounds save at the same position, so the second one also shows that the lookup then
  // returns the newer row, with surface height 4.5 and not 0.
  for (const double surface : {0.0, 4.5}) {
    SCOPED_TRACE(surface);
    // Raises the explicit flag again in each round, because the save of the round before has
    // dropped it.
    setCameraGroundElevation(300);
    ASSERT_TRUE(ground().explicitGroundElevationSet);
    cameraSurfaceHeight().setValue(surface);
    // Read after the ground was set, so that the difference of 1 counts the save alone.
    const int before = ground().groundCheckGeneration();
    runTask(saveCameraElevationHere(412.5, 6, 10));
    EXPECT_FALSE(ground().explicitGroundElevationSet);
    EXPECT_EQ(ground().groundCheckGeneration(), before + 1);
    EXPECT_EQ(cameraGroundElevationOverride().value(), 412.5);
    const CameraElevationMatch expected{
        .elevation = 412.5, .radius = 10, .distance = 0, .height = 6, .surfaceHeight = surface};
    EXPECT_EQ(appliedCameraElevation().value(), expected);
    const auto store = runTask(user_data::openCameraElevationStore());
    ASSERT_TRUE(store);
    const auto row = user_data::findCameraElevation(*store, kPin);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->elevation, 412.5);
    EXPECT_EQ(row->height, 6);
    EXPECT_EQ(row->surfaceHeight, surface) << "a camera on the ground keeps its surface height 0 with the spot";
  }
}

TEST_F(CameraSpotsTest, WithoutACameraPinOnlyTheGroundIsSet) {
  // An applied spot from before, so that the empty value below shows it was cleared and not merely
  // never set.
  appliedCameraElevation().setValue(CameraElevationMatch{.elevation = 700, .radius = 5});
  setCameraGroundElevation(300);
  runTask(saveCameraElevationHere(412.5, 6, 10));
  EXPECT_EQ(cameraGroundElevationOverride().value(), 412.5);
  EXPECT_FALSE(ground().explicitGroundElevationSet);
  EXPECT_FALSE(appliedCameraElevation().value());
  const auto store = runTask(user_data::openCameraElevationStore());
  ASSERT_TRUE(store);
  EXPECT_FALSE(user_data::findCameraElevation(*store, kPin));
}

}  // namespace
}  // namespace orvane::map
