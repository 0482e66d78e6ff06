#include "viewfinder/overlays/home_map_camera_pitch.h"

#include <algorithm>
#include <cmath>

#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::viewfinder {

void setHomeMapCameraPitch(double pitchDeg) {
  // The store cannot hold NaN, and a NaN pitch would poison every view that aims by it.
  if (std::isnan(pitchDeg)) return;
  const double pitch = std::clamp(pitchDeg, -90.0, 90.0);
  map::homeMapCameraState().cameraPitchDeg.setValue(pitch);
  platform::Preferences::instance().setDouble(user_data::kPrefCameraPitchDeg, pitch);
}

}  // namespace orvane::viewfinder
