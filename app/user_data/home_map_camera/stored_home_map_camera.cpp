#include "user_data/home_map_camera/stored_home_map_camera.h"

#include <cmath>
#include <limits>

#include "base/angle_math.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

// A pin's stored point: both keys numbers, finite and within the globe.
std::optional<common::GeoPoint> storedPin(const platform::Preferences& prefs, const char* latKey,
                                          const char* lngKey) {
  const std::optional<double> lat = prefs.getDouble(latKey);
  const std::optional<double> lng = prefs.getDouble(lngKey);
  if (!lat || !lng || !std::isfinite(*lat) || !std::isfinite(*lng)) return std::nullopt;
  if (std::fabs(*lat) > 90 || std::fabs(*lng) > 180) return std::nullopt;
  return common::GeoPoint{*lat, *lng};
}

}  // namespace

StoredHomeMapCamera readStoredHomeMapCamera(platform::Preferences& prefs) {
  StoredHomeMapCamera stored;
  stored.cameraHeightM = prefs.getDouble(kPrefCameraHeightM).value_or(1.5);
  stored.cameraSurfaceHeightM = prefs.getDouble(kPrefCameraSurfaceHeightM).value_or(0);
  stored.sceneHeightM = prefs.getDouble(kPrefSceneHeightM);
  prefs.remove(kPrefCameraGroundElevationM);
  stored.sceneGroundElevationM = prefs.getDouble(kPrefSceneGroundElevationM);
  stored.cameraDirectionDeg = prefs.getDouble(kPrefCameraDirectionDeg).value_or(0);

  if (const std::optional<double> pitch = prefs.getDouble(kPrefCameraPitchDeg)) {
    stored.cameraPitchDeg = *pitch;
  } else {
    // Once: the pitch used to be the viewfinder's, in radians.
    stored.cameraPitchDeg = base::toDegrees(prefs.getDouble(kPrefViewfinderPitch).value_or(0));
    prefs.setDouble(kPrefCameraPitchDeg, stored.cameraPitchDeg);
  }

  stored.cameraFocalMm = prefs.getDouble(kPrefCameraFocalMm).value_or(35);
  stored.cameraPortrait = prefs.getBool(kPrefCameraPortrait).value_or(false);
  const double focus = prefs.getDouble(kPrefCameraFocusDistanceM).value_or(10);
  stored.cameraFocusDistanceM = focus < 0 ? std::numeric_limits<double>::infinity() : focus;
  stored.focusTracksScene = prefs.getBool(kPrefCameraFocusTracksScene).value_or(false);
  stored.flattenBelowGround = prefs.getBool(kPrefCameraFlattenBelowGround).value_or(false);
  stored.cameraPin = storedPin(prefs, kPrefCameraPinLat, kPrefCameraPinLng);
  stored.scenePin = storedPin(prefs, kPrefScenePinLat, kPrefScenePinLng);
  return stored;
}

}  // namespace orvane::user_data
