/*
 * Brings camera values into range where a rule applies, publishes them in the home-map camera
 * state and writes the same values to the preferences. Changing the height can also unfold the
 * legend.
 */
#include "map/pins/camera_pin_setters.h"

#include <algorithm>
#include <cmath>

#include "map/pins/camera_height_state.h"
#include "map/state/home_map_camera_state.h"
#include "map/surface/overlay_switch_actions.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {

void setCameraHeight(double heightM, std::optional<double> surfaceHeightM) {
  map::HomeMapCameraState& state = map::homeMapCameraState();
  double surface = 0;
  // Decided before anything is published, since the comparison needs the old height. From height
  // 3.5 on surface 2, a call with 3.5 alone keeps the 2, while 4 alone gives surface 0.
  if (surfaceHeightM) {
    surface = std::max(*surfaceHeightM, 0.0);
  } else if (heightM == state.cameraHeightM.value()) {
    surface = state.cameraSurfaceHeightM.value();
  }
  // Going from 4.5 on surface 2 to 5.5 on surface 3 leaves 2.5 above the surface, so a legend the
  // user folded stays folded.
  const double tripodBefore = state.cameraHeightM.value() - state.cameraSurfaceHeightM.value();
  state.cameraHeightM.setValue(heightM);
  state.cameraSurfaceHeightM.setValue(surface);
  // An unusual height is explained in the legend: a folded legend opens to show it.
  if (homeMapLayerFlags().legendCollapsed.value() && cameraOffSurface() &&
      std::abs(heightM - surface - tripodBefore) > 1e-9) {
    setHomeMapLegendCollapsed(false);
  }
  platform::Preferences& prefs = platform::Preferences::instance();
  prefs.setDouble(user_data::kPrefCameraHeightM, heightM);
  prefs.setDouble(user_data::kPrefCameraSurfaceHeightM, surface);
}

void setCameraDirectionDeg(double azimuthDeg) {
  // Two remainders: the first may leave a negative value.
  const double azimuth = std::fmod(std::fmod(azimuthDeg, 360.0) + 360.0, 360.0);
  // An input of -30 is stored as 330, and 725 as 5.
  map::homeMapCameraState().cameraDirectionDeg.setValue(azimuth);
  platform::Preferences::instance().setDouble(user_data::kPrefCameraDirectionDeg, azimuth);
}

void setCameraFocalMm(double focalMm) {
  // Clamping would let NaN through and turn infinity into 3000, so both are refused first.
  if (!std::isfinite(focalMm)) return;
  const double focal = std::clamp(focalMm, 4.0, 3000.0);
  map::homeMapCameraState().cameraFocalMm.setValue(focal);
  platform::Preferences::instance().setDouble(user_data::kPrefCameraFocalMm, focal);
}

}  // namespace orvane::map
