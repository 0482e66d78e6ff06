#include "root/startup/install_home_map_camera.h"

#include "aerospace/rockets/ports.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/pin_marker.h"
#include "map/state/marker_layer_flags.h"
#include "map/state/ports.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "root/startup/main_view_pixel_ratio.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"

namespace orvane::root {

void installHomeMapCameraPorts() {
  // The pin markers and the marker-layer switches belong to the home map; the
  // ratio and the ground resolution are the root's to give.
  map::homeMapCameraPort.fill({
      .ensureMarkerLayerSwitchesLoaded = []() -> QCoro::Task<> {
        if (!map::markerLayerFlagsLoaded()) map::loadMarkerLayerFlags(platform::Preferences::instance());
        co_return;
      },
      .refreshPinMarker = map::refreshPinMarker,
      .resolveCameraGround = [] { platform::runDetached(user_data::resolveCameraGround()); },
      .mainViewPixelRatio = mainViewPixelRatio,
  });
  // The rocket transits and the viewfinder's transit overlay are not built yet.
  aerospace::rocketTransitAimPort.fill({
      .aimCameraAt =
          [](double azimuthDeg, double altitudeDeg) {
            platform::runDetached(map::homeMapPinSettings().aimCameraAt(azimuthDeg, altitudeDeg));
          },
  });
}

}  // namespace orvane::root
