/*
 * Starts the pins' lasting listeners, then fills the port through which an opened plan places pins
 * and sets the camera. The port's members are thin adapters onto the pin functions and settings,
 * fitting their signatures to what the port expects.
 */
#include "map/pins/pins_registration.h"

#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/camera_scene_ground_delta.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/pin_marker.h"
#include "map/state/home_map_camera_helpers.h"
#include "platform/core/async.h"
#include "user_data/plans/ports.h"

namespace orvane::map {

void registerPins() {
  startPinMarkers();
  startCameraSceneGroundDelta();

  user_data::PlanPinsPort plans;
  // A plan brings its own camera height, set right after its pins.
  plans.placeHomeMapPin = [](common::HomeMapPinKind kind, std::optional<common::GeoPoint> point) -> QCoro::Task<> {
    placeHomeMapPin(kind, point, {.keepCameraHeight = true});
    // Makes the lambda a coroutine, as the port wants a task; the placement itself is an ordinary
    // call.
    co_return;
  };
  plans.aimCameraAtScene = [] { aimCameraAtScene(); };
  plans.setCameraHeight = [](double heightM, double surfaceHeightM) { setCameraHeight(heightM, surfaceHeightM); };
  plans.saveSceneHeight = [](double heightM) { saveSceneHeight(heightM); };
  plans.setCameraGroundElevation = setCameraGroundElevation;
  plans.setSceneGroundElevation = setSceneGroundElevation;
  plans.setCameraPortrait = [](bool portrait) {
    // The setting returns a task, but this member returns nothing, so the task runs on its own and
    // the caller does not wait for it.
    platform::runDetached(homeMapPinSettings().setCameraPortrait(portrait));
  };
  plans.setCameraFocalMm = setCameraFocalMm;
  plans.aimCameraAt = [](double altitudeDeg, double azimuthDeg, std::function<bool()> stillCurrent) {
    // The order changes here: the port passes altitude first, the settings take azimuth first.
    // Both are doubles, so the compiler would not notice a mix-up.
    return homeMapPinSettings().aimCameraAt(azimuthDeg, altitudeDeg, std::move(stillCurrent));
  };
  user_data::planPinsPort.fill(std::move(plans));
}

}  // namespace orvane::map
