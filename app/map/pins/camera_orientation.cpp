#include "map/pins/camera_orientation.h"

#include "platform/core/preferences.h"
#include "user_data/home_map_camera/home_map_camera_loading.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::map {

void setCameraPortrait(bool portrait) {
  user_data::homeMapCameraState().cameraPortrait.setValue(portrait);
  platform::Preferences::instance().setBool(user_data::kPrefCameraPortrait, portrait);
}

platform::ValueNotifier<bool>& depthOfFieldSheetOpen() {
  static platform::ValueNotifier<bool> open{false};
  return open;
}

}  // namespace orvane::map
