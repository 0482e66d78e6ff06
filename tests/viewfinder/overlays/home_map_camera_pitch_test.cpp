/*
 * Checks that setting the home map pitch clamps it to the range -90 to 90 and writes the same
 * value to the live state and the preferences, while a NaN leaves the state as it was.
 */
#include "viewfinder/overlays/home_map_camera_pitch.h"

#include <gtest/gtest.h>

#include <limits>

#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::viewfinder {
namespace {

TEST(HomeMapCameraPitch, ClampedPublishedAndStored) {
  struct Case {
    double given, kept;
  };
  const Case cases[] = {{12.5, 12.5}, {-90, -90}, {95, 90}, {-200, -90}};
  for (const Case& c : cases) {
    setHomeMapCameraPitch(c.given);
    EXPECT_EQ(map::homeMapCameraState().cameraPitchDeg.value(), c.kept) << c.given;
    EXPECT_EQ(platform::Preferences::instance().getDouble(user_data::kPrefCameraPitchDeg), c.kept) << c.given;
  }
  // The last row left -90 behind, so an unchanged state reads -90 here.
  setHomeMapCameraPitch(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(map::homeMapCameraState().cameraPitchDeg.value(), -90);
  // The state outlives this test, so it is reset for those that follow.
  map::resetHomeMapCameraStateForTesting();
}

}  // namespace
}  // namespace orvane::viewfinder
