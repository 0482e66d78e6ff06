// The Google 3D ground switch: the flag, its preference and a new ground
// resolution at once.
#include "map/engines/google_3d_auto_ground.h"

#include <gtest/gtest.h>

#include "common/terrain/three_d_tiles_ground.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera_values.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

TEST(Google3dAutoGround, TheSwitchStoresTheFlagAndResolvesTheGroundAgain) {
  // The ground resolution reads the camera pin through user_data's port.
  testing::ScopedPortFill<user_data::HomeMapCameraValuesPort> cameraValues{
      user_data::homeMapCameraValuesPort,
      [](user_data::HomeMapCameraValuesPort& p) { p = homeMapCameraValuesServices(); }};
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.5, 7.9});
  for (const bool on : {true, false}) {
    const int generation = user_data::currentGroundMarkerGeneration();
    setGoogle3dAutoGround(on);
    EXPECT_EQ(common::terrain::threeDTilesAutoGroundSetting().value(), on);
    EXPECT_EQ(platform::Preferences::instance().getBool("g3d_auto_ground"), on);
    EXPECT_GT(user_data::currentGroundMarkerGeneration(), generation) << "a resolution for the camera pin started";
  }
  // The resolutions started above run detached: let the last one end before
  // the pin goes, so that none outlives the test.
  testing::runLoopFor(1s);
  map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::map
