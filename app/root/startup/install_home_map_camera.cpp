#include "root/startup/install_home_map_camera.h"

#include "map/overlays/camera_focus_distance.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pin_settings.h"
#include "platform/core/async.h"
#include "root/startup/main_view_pixel_ratio.h"
#include "root/startup/ports.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"
#include "user_data/home_map_camera/ports.h"

namespace orvane::root {

void installHomeMapCameraPorts() {
  // The ratio and the ground resolution are the root's to give; the pin
  // markers and the marker-layer switches belong to the home map.
  user_data::homeMapCameraPort.fill({
      .resolveCameraGround = [] { platform::runDetached(user_data::resolveCameraGround()); },
      .mainViewPixelRatio = mainViewPixelRatio,
  });
  // The camera setters of the pins and the overlays; the rocket transits and
  // the viewfinder's transit overlay are not built yet.
  user_data::homeMapCameraAimPort.fill({
      .setCameraHeight = [](double heightM, double surfaceHeightM) { map::setCameraHeight(heightM, surfaceHeightM); },
      .setCameraDirectionDeg = map::setCameraDirectionDeg,
      .setCameraFocusDistance = map::setCameraFocusDistance,
      .aimCameraAt =
          [](double azimuthDeg, double altitudeDeg) {
            platform::runDetached(map::homeMapPinSettings().aimCameraAt(azimuthDeg, altitudeDeg));
          },
  });
  startupFeaturePort.fill({.setCameraDirectionDeg = map::setCameraDirectionDeg});
}

}  // namespace orvane::root
