/*
 * Turns requests about the home-map camera into writes. The focus-follow switch goes straight to
 * the shared camera state and the preference store, while a fixed focus distance, a height or a
 * direction goes through a port setter looked up at call time. When a setter is not there, the
 * request is logged and dropped. The eye height and the half angle of view are computed from the
 * current state and change nothing.
 */
#include "map/state/home_map_camera_helpers.h"

#include <algorithm>

#include "common/geo/geodesy.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/ports.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/core/camera_aim_values.h"
#include "user_data/home_map_camera/core/focus_distance_parameter.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

void logUnavailable(const char* what) {
  platform::logLine(std::string("[camera] ") + what + " not available");
}

}  // namespace

void setFocusTracksScene(bool on) {
  HomeMapCameraState& state = homeMapCameraState();
  state.focusTracksScene.setValue(on);
  platform::Preferences::instance().setBool(user_data::kPrefCameraFocusTracksScene, on);
  // Must come after the switch is set above, because updateFocusFromScene returns at once while
  // the switch is off.
  if (on) updateFocusFromScene(state);
}

void applyFocusDistanceParameter(const std::optional<std::string>& value) {
  const std::optional<user_data::FocusDistanceRequest> request = user_data::readFocusDistanceParameter(value);
  if (!request) return;
  if (request->followScene) {
    setFocusTracksScene(true);
    return;
  }
  // Following goes off before the fixed distance is set; left on, the next pin move would
  // overwrite that distance. It stays off even when the setter below is missing.
  setFocusTracksScene(false);
  const auto& set = homeMapCameraSettersPort.get().setCameraFocusDistance;
  if (!set) return logUnavailable("setting the focus distance");
  set(request->fixedMetres);
}

double eyeHeightMetres() { return user_data::eyeHeightMetres(homeMapCameraState().cameraHeightM.value()); }

void acceptUpperLevelHeight(const UpperLevelOffer& offer) {
  const auto& camera = homeMapCameraState().cameraPinPoint.value();
  if (!camera) return;
  // An offer is valid only near its spot: 0.4 m away it still applies, at exactly 1 m it is
  // dropped without a log line.
  if (user_data::haversineMetres(camera->latitude, camera->longitude, offer.spot.latitude, offer.spot.longitude) >= 1) return;
  // The second argument is the structure's own height: a top at 130 m over ground at 100 m gives
  // 30. An offered camera height of 1200 m becomes 1000.
  const auto& set = homeMapCameraSettersPort.get().setCameraHeight;
  if (!set) return logUnavailable("setting the camera height");
  set(std::clamp(offer.cameraHeightM, 0.0, 1000.0), offer.topElevationM - offer.groundElevationM);
}

void aimCameraAtScene(bool onlyWhenOutsideView) {
  const HomeMapCameraState& state = homeMapCameraState();
  const auto& camera = state.cameraPinPoint.value();
  const auto& scene = state.scenePinPoint.value();
  if (!camera || !scene) return;
  if (onlyWhenOutsideView &&
      common::isSceneInCameraView(*camera, *scene, state.cameraDirectionDeg.value(), halfHorizontalViewAngle())) {
    return;
  }
  const auto& set = homeMapCameraSettersPort.get().setCameraDirectionDeg;
  if (!set) return logUnavailable("setting the camera direction");
  set(common::bearingBetween(*camera, *scene));
}

double halfHorizontalViewAngle() {
  const HomeMapCameraState& state = homeMapCameraState();
  const common::CameraSensor sensor = common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
  const double side = state.cameraPortrait.value() ? sensor.heightMm : sensor.widthMm;
  // The clamp comes before the halving, so the result lies within 0.15 to 85 degrees; a full angle
  // of 176 is held at 170 and gives 85.
  return std::clamp(common::angleOfViewDegrees(state.cameraFocalMm.value(), side), 0.3, 170.0) / 2;
}

}  // namespace orvane::map
