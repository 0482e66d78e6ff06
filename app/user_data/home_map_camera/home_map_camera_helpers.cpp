#include "user_data/home_map_camera/home_map_camera_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/core/camera_aim_values.h"
#include "user_data/home_map_camera/core/focus_distance_parameter.h"
#include "user_data/home_map_camera/home_map_camera_loading.h"
#include "user_data/home_map_camera/home_map_camera_state.h"
#include "user_data/home_map_camera/ports.h"

namespace orvane::user_data {
namespace {

void logUnavailable(const char* what) {
  platform::logLine(std::string("[camera] ") + what + " not available");
}

}  // namespace

void setFocusTracksScene(bool on) {
  HomeMapCameraState& state = homeMapCameraState();
  state.focusTracksScene.setValue(on);
  platform::Preferences::instance().setBool(kPrefCameraFocusTracksScene, on);
  if (on) updateFocusFromScene(state);
}

void applyFocusDistanceParameter(const std::optional<std::string>& value) {
  const std::optional<FocusDistanceRequest> request = readFocusDistanceParameter(value);
  if (!request) return;
  if (request->followScene) {
    setFocusTracksScene(true);
    return;
  }
  setFocusTracksScene(false);
  const auto& set = homeMapCameraAimPort.get().setCameraFocusDistance;
  if (!set) return logUnavailable("setting the focus distance");
  set(request->fixedMetres);
}

double eyeHeightMetres() { return eyeHeightMetres(homeMapCameraState().cameraHeightM.value()); }

void acceptUpperLevelHeight(const UpperLevelOffer& offer) {
  const auto& camera = homeMapCameraState().cameraPinPoint.value();
  if (!camera) return;
  if (haversineMetres(camera->latitude, camera->longitude, offer.spot.latitude, offer.spot.longitude) >= 1) return;
  const auto& set = homeMapCameraAimPort.get().setCameraHeight;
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
  const auto& set = homeMapCameraAimPort.get().setCameraDirectionDeg;
  if (!set) return logUnavailable("setting the camera direction");
  set(common::bearingBetween(*camera, *scene));
}

double halfHorizontalViewAngle() {
  const HomeMapCameraState& state = homeMapCameraState();
  const common::CameraSensor sensor = common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
  const double side = state.cameraPortrait.value() ? sensor.heightMm : sensor.widthMm;
  return std::clamp(common::angleOfViewDegrees(state.cameraFocalMm.value(), side), 0.3, 170.0) / 2;
}

bool aimAtRocketTransitFromTap(const common::GeoPoint& tapped) {
  const HomeMapCameraAimPort& port = homeMapCameraAimPort.get();
  if (!port.shownRocketLaunchTimeMs || !port.nearestRocketTransitCrossings) return false;
  const std::optional<std::int64_t> launchMs = port.shownRocketLaunchTimeMs();
  if (!launchMs) return false;
  const RocketTransitCrossings crossings = port.nearestRocketTransitCrossings(tapped);
  // The Sun's crossing unless the Moon's comes earlier.
  std::optional<double> offsetS = crossings.sunOffsetS;
  astro::Body body = astro::Body::Sun;
  if (crossings.moonOffsetS && (!offsetS || *crossings.moonOffsetS < *offsetS)) {
    offsetS = crossings.moonOffsetS;
    body = astro::Body::Moon;
  }
  if (!offsetS) return false;
  const std::int64_t transitMs = *launchMs + static_cast<std::int64_t>(std::llround(*offsetS * 1000));

  common::setPlanningLocation(tapped);
  common::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(transitMs, true));
  if (port.viewfinderTransitOverlayOn && port.switchOnViewfinderTransitOverlay && !port.viewfinderTransitOverlayOn()) {
    port.switchOnViewfinderTransitOverlay();
  }
  const BodyDirection direction = bodyAzimuthAltitude(body, transitMs, tapped.latitude, tapped.longitude);
  if (!port.aimCameraAt) {
    logUnavailable("aiming the camera");
    return false;
  }
  port.aimCameraAt(direction.azimuth, direction.altitude);
  return true;
}

}  // namespace orvane::user_data
