/*
 * Holds two camera view settings: the orientation, which is published and stored, and the open
 * state of the depth-of-field sheet, which lives in memory and starts as closed.
 */
#include "map/pins/camera_orientation.h"

#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {

void setCameraPortrait(bool portrait) {
  map::homeMapCameraState().cameraPortrait.setValue(portrait);
  platform::Preferences::instance().setBool(user_data::kPrefCameraPortrait, portrait);
}

platform::ValueNotifier<bool>& depthOfFieldSheetOpen() {
  static platform::ValueNotifier<bool> open{false};
  return open;
}

}  // namespace orvane::map
