/*
 * Takes a snapshot of the planning view from shared state and preferences, and turns it into the
 * open link. currentOpenLinkState reads what is there without waiting, so buildOpenLink first
 * waits for the map camera state and loads the camera body, and only then takes the snapshot.
 */
#include "home/plan_qr/plan_open_link_state.h"

#include <cmath>

#include "base/date_time.h"
#include "common/settings/camera_preferences.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::home {
namespace {

OpenLinkState::Point pointOf(const common::GeoPoint& point) { return {point.latitude, point.longitude}; }

}  // namespace

OpenLinkState currentOpenLinkState() {
  const map::HomeMapCameraState& camera = map::homeMapCameraState();
  platform::Preferences& preferences = platform::Preferences::instance();
  OpenLinkState state;
  if (const auto& pin = camera.cameraPinPoint.value()) state.cameraPin = pointOf(*pin);
  state.cameraEyeHeight = camera.cameraHeightM.value();
  if (const auto& pin = camera.scenePinPoint.value()) state.scenePin = pointOf(*pin);
  state.sceneHeight = preferences.getDouble(user_data::kPrefSceneHeightM);

  // With no view attached, the target and zoom stay empty and openLinkText leaves both out.
  // Bearing and tilt below are read either way.
  if (map::homeMapCamera().attachedMapView() != nullptr) {
    if (const auto target = map::homeMapCamera().currentCameraTarget()) state.mapTarget = pointOf(*target);
    state.mapZoom = map::homeMapCamera().currentCameraZoom();
  }
  state.mapBearing = map::homeMapCamera().cameraOrientation().value().bearing;
  state.mapTilt = map::homeMapCamera().cameraOrientation().value().tilt;
  state.cameraGroundElevation = map::HomeMapPinSettings::instance().cameraGroundElevationM().value();

  // The link has the direction and the pitch in it whatever happens, so a preference that was
  // never stored counts as 0.
  state.cameraDirection = preferences.getDouble(user_data::kPrefCameraDirectionDeg).value_or(0);
  state.viewfinderPitchRadians = preferences.getDouble(user_data::kPrefViewfinderPitch).value_or(0);
  state.portrait = camera.cameraPortrait.value();
  const double focal = preferences.getDouble(user_data::kPrefCameraFocalMm).value_or(35);
  const std::optional<common::CameraSensor>& body = common::selectedCameraNotifier().value();
  // Both sides must be positive for the body to count. Otherwise width and height fall back
  // together to 36 x 24, so a real side is never paired with a default one; with the default 35 mm
  // that is about 54.4 degrees in landscape.
  const bool bodyKnown = body && body->widthMm > 0 && body->heightMm > 0;
  state.horizontalAngleOfView = linkHorizontalAngleOfView(focal, bodyKnown ? body->widthMm : 36,
                                                          bodyKnown ? body->heightMm : 24, state.portrait);
  state.ephemerisTab = static_cast<int>(preferences.getInt(planning::EphemerisPageState::kTabIndexKey).value_or(0));
  state.nowMilliseconds = base::DateTime::now().millisecondsSinceEpoch();
  return state;
}

QCoro::Task<std::string> buildOpenLink() {
  QCoro::Task<> restoring = map::ensureHomeMapCameraState();
  // The snapshot has to stay after this wait, or it could read pins and heights that are not
  // restored yet.
  co_await restoring;
  common::loadCameraBodyPrefs();
  co_return openLinkText(currentOpenLinkState());
}

}  // namespace orvane::home
