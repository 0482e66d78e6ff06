/*
 * Holds the one camera state of the process and derives the focus distance from its two pins.
 */
#include "map/state/home_map_camera_state.h"

#include "common/geo/geodesy.h"

namespace orvane::map {

HomeMapCameraState& homeMapCameraState() {
  static HomeMapCameraState state;
  return state;
}

void updateFocusFromScene(HomeMapCameraState& state) {
  if (!state.focusTracksScene.value()) return;
  const auto& camera = state.cameraPinPoint.value();
  const auto& scene = state.scenePinPoint.value();
  if (!camera || !scene) return;
  const double metres = common::geodesicDistance(*camera, *scene);
  // Two pins on the same spot give 0 metres, and the previous focus distance then stays.
  if (metres > 0) state.cameraFocusDistanceM.setValue(metres);
}

}  // namespace orvane::map
