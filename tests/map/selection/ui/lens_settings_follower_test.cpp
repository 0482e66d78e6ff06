/*
 * Checks that one merged listenable reports a change of any lens setting exactly once, and falls
 * silent when its handle is dropped. The same table of changes runs twice, first with the listener
 * attached and then without it.
 */
#include "map/selection/ui/lens_settings_follower.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "map/state/home_map_camera_state.h"

namespace orvane::map {
namespace {

TEST(LensSettingsFollower, EachOfTheFiveSettingsIsHeardOnceAndTheHandleStopsListening) {
  auto& camera = map::homeMapCameraState();
  struct Case {
    const char* setting;
    std::function<void()> change;
  };
  const std::vector<Case> cases{
      {"focal length", [&] { camera.cameraFocalMm.setValue(camera.cameraFocalMm.value() + 5); }},
      {"focus distance", [&] { camera.cameraFocusDistanceM.setValue(camera.cameraFocusDistanceM.value() + 10); }},
      {"aperture", [] { common::exposureAperture().setValue(common::exposureAperture().value() + 1); }},
      {"camera sensor",
       [] {
         common::CameraSensor sensor;
         sensor.name = "Test";
         // The width differs once a sensor is selected, 23.5 mm first and 24.5 mm on the second
         // run. Setting an equal sensor might notify nobody, and the silence after the handle is
         // dropped would then prove nothing.
         sensor.widthMm = 23.5 + (common::selectedCameraNotifier().value() ? 1 : 0);
         sensor.heightMm = 15.6;
         common::selectedCameraNotifier().setValue(sensor);
       }},
      {"circle of confusion", [] { common::cocPixelLevel().setValue(!common::cocPixelLevel().value()); }},
  };
  int heard = 0;
  platform::ListenerHandle handle = lensSettingsChanges().addListener([&] { ++heard; });
  for (const Case& c : cases) {
    const int before = heard;
    c.change();
    EXPECT_EQ(heard, before + 1) << c.setting;
  }
  EXPECT_EQ(&lensSettingsChanges(), &lensSettingsChanges()) << "one merged listenable";
  // Assigning an empty handle releases the old one, which ends the listening.
  handle = {};
  const int before = heard;
  for (const Case& c : cases) c.change();
  EXPECT_EQ(heard, before);
  common::selectedCameraNotifier().setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::map
