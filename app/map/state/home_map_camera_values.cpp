/*
 * Fills the port through which user_data reads, restores and publishes the home-map camera. The
 * functions look up the shared state and the camera port when they run, not when the port is
 * built.
 */
#include "map/state/home_map_camera_values.h"

#include <algorithm>

#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/ports.h"

namespace orvane::map {

user_data::HomeMapCameraValuesPort homeMapCameraValuesServices() {
  return {
      .values =
          [] {
            const HomeMapCameraState& state = homeMapCameraState();
            // Built from the values at the moment of the call; a caller that needs later changes
            // has to ask again.
            return user_data::HomeMapCameraValues{
                .cameraPin = state.cameraPinPoint.value(),
                .scenePin = state.scenePinPoint.value(),
                .cameraHeightM = state.cameraHeightM.value(),
                .cameraSurfaceHeightM = state.cameraSurfaceHeightM.value(),
                .sceneHeightM = state.sceneHeightM.value(),
                .sceneGroundElevationM = state.sceneGroundElevationM.value(),
                .sceneGroundElevationExplicit = state.sceneGroundElevationExplicit,
                .cameraDirectionDeg = state.cameraDirectionDeg.value(),
                .cameraPitchDeg = state.cameraPitchDeg.value(),
                .cameraFocalMm = state.cameraFocalMm.value(),
                .cameraPortrait = state.cameraPortrait.value(),
            };
          },
      .ensureRestored = ensureHomeMapCameraState,
      .refreshPinMarker =
          [](common::HomeMapPinKind kind) {
            // Does nothing while no refresh function is set in the camera port.
            if (const auto& refresh = homeMapCameraPort.get().refreshPinMarker) refresh(kind);
          },
      .publishCameraHeight =
          [](double heightM, double surfaceHeightM) {
            HomeMapCameraState& state = homeMapCameraState();
            // A surface height of -2 becomes 0, which keeps the state's rule of 0 or more. It is
            // written first, so a listener on the camera height already reads the matching surface
            // height.
            state.cameraSurfaceHeightM.setValue(std::max(surfaceHeightM, 0.0));
            state.cameraHeightM.setValue(heightM);
          },
  };
}

}  // namespace orvane::map
