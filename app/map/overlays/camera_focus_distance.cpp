/*
 * Switches the camera to a fixed focus distance, updating the live state and the stored
 * preferences together.
 */
#include "map/overlays/camera_focus_distance.h"

#include <cmath>

#include "map/overlays/controller/core/deep_link_routing.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {

void setCameraFocusDistance(double metres) {
  map::HomeMapCameraState& state = map::homeMapCameraState();
  platform::Preferences& prefs = platform::Preferences::instance();
  // Tracking ends before the new distance is published, so listeners do not see a fixed value
  // while tracking is still on.
  if (state.focusTracksScene.value()) {
    state.focusTracksScene.setValue(false);
    prefs.setBool(user_data::kPrefCameraFocusTracksScene, false);
  }
  const double focus = clampLinkFocusDistance(metres);
  state.cameraFocusDistanceM.setValue(focus);
  // Clamped distances are positive, so -1 cannot be mistaken for one.
  prefs.setDouble(user_data::kPrefCameraFocusDistanceM, std::isinf(focus) ? -1 : focus);
}

}  // namespace orvane::map
