/*
 * Starts the pin markers and the camera-scene ground delta, then hands the map's pin operations to
 * three ports: opening a plan, the viewfinder side of the pin settings, and the home rail. The
 * plan and rail ports are copied, completed and filled again, so their other members survive; the
 * pin settings port is filled as a whole.
 */
#include "root/startup/install_pins.h"

#include "home/rail/ports.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/camera_scene_ground_delta.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/pin_marker.h"
#include "map/pins/ports.h"
#include "map/state/home_map_camera_helpers.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "user_data/plans/ports.h"
#include "viewfinder/overlays/home_map_camera_pitch.h"

namespace orvane::root {

void installPinPorts() {
  map::startPinMarkers();
  map::startCameraSceneGroundDelta();

  // An unfilled port starts from an empty object; a filled one keeps the members that are not
  // assigned below.
  user_data::PlanOpeningPort plans =
      user_data::planOpeningPort.filled() ? user_data::planOpeningPort.get() : user_data::PlanOpeningPort{};
  // A plan brings its own camera height, set right after its pins.
  plans.placeHomeMapPin = [](common::HomeMapPinKind kind, std::optional<common::GeoPoint> point) -> QCoro::Task<> {
    map::placeHomeMapPin(kind, point, {.keepCameraHeight = true});
    // Nothing is awaited here: the co_return makes the lambda a coroutine, which its Task return
    // type needs.
    co_return;
  };
  plans.aimCameraAtScene = [] { map::aimCameraAtScene(); };
  plans.setCameraHeight = [](double heightM, double surfaceHeightM) { map::setCameraHeight(heightM, surfaceHeightM); };
  plans.saveSceneHeight = [](double heightM) { map::saveSceneHeight(heightM); };
  plans.setCameraGroundElevation = map::setCameraGroundElevation;
  plans.setSceneGroundElevation = map::setSceneGroundElevation;
  plans.setCameraPortrait = [](bool portrait) {
    // The task runs detached, so the caller is not told when the orientation change has finished.
    platform::runDetached(map::homeMapPinSettings().setCameraPortrait(portrait));
  };
  plans.setCameraFocalMm = map::setCameraFocalMm;
  plans.aimCameraAt = [](double altitudeDeg, double azimuthDeg, std::function<bool()> stillCurrent) {
    // The argument order changes here: the port gives altitude first, aimCameraAt takes azimuth
    // first. An altitude of 10 and an azimuth of 200 go on as aimCameraAt(200, 10, ...). Swapping
    // them would still compile, as both are doubles.
    return map::homeMapPinSettings().aimCameraAt(azimuthDeg, altitudeDeg, std::move(stillCurrent));
  };
  user_data::planOpeningPort.fill(std::move(plans));

  // The viewfinder page keeps no aim or rotation mode of its own yet: what
  // it reads when it opens are these stored values.
  map::pinSettingsViewfinderPort.fill({
      .setViewfinderAim = [](double pitchRad, double yawRad) -> QCoro::Task<> {
        platform::Preferences& prefs = platform::Preferences::instance();
        prefs.setDouble("vf_yaw", yawRad);
        prefs.setDouble("vf_pitch", pitchRad);
        co_return;
      },
      .setViewfinderRotationMode =
          [](bool portrait) {
            // The mode is stored as a word, not as a flag, so code reading this key has to compare
            // with these exact strings.
            platform::Preferences::instance().setString("vf_rotationMode", portrait ? "portrait" : "landscape");
          },
      .setHomeMapCameraPitch = viewfinder::setHomeMapCameraPitch,
  });

  home::HomeRailPort rail = home::homeRailPort.get();
  rail.togglePin = [](QWidget* context, common::HomeMapPinKind kind) { map::togglePinAtMapCenter(context, kind); };
  rail.placePinAt = [](QWidget* context, common::HomeMapPinKind kind, common::GeoPoint point) {
    map::placeHomeMapPin(kind, point, {.context = context, .checkRooftop = true});
    // After the pin is placed, the selected pin, the map selection and the selected location are
    // all dropped, so nothing chosen before stays selected beside the new pin.
    map::clearSelectedPin();
    map::clearMapSelection();
    // The location is written only when one is held, which avoids setting an already empty value
    // again.
    if (map::selectedMapLocation().value()) map::selectedMapLocation().setValue(std::nullopt);
  };
  home::homeRailPort.fill(std::move(rail));
}

}  // namespace orvane::root
