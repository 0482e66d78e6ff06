#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::user_data {

// The preference keys of the home-map camera state. Their writers are the
// features that change the values; the restore reads them all.
inline constexpr const char* kPrefCameraHeightM = "PREF_HOME_MAP_CAMERA_HEIGHT_M";
inline constexpr const char* kPrefCameraSurfaceHeightM = "PREF_HOME_MAP_CAMERA_SURFACE_HEIGHT_M";
inline constexpr const char* kPrefSceneHeightM = "PREF_HOME_MAP_SCENE_HEIGHT_M";
// No longer used: the camera's ground is resolved anew at every start.
inline constexpr const char* kPrefCameraGroundElevationM = "PREF_HOME_MAP_CAMERA_GROUND_ELEVATION_M";
inline constexpr const char* kPrefSceneGroundElevationM = "PREF_HOME_MAP_SCENE_GROUND_ELEVATION_M";
inline constexpr const char* kPrefCameraDirectionDeg = "PREF_HOME_MAP_CAMERA_DIRECTION_DEG";
inline constexpr const char* kPrefCameraPitchDeg = "PREF_HOME_MAP_CAMERA_PITCH_DEG";
// The viewfinder's own pitch, radians: where the camera pitch came from before it had a key.
inline constexpr const char* kPrefViewfinderPitch = "vf_pitch";
inline constexpr const char* kPrefCameraFocalMm = "PREF_HOME_MAP_CAMERA_FOCAL_MM";
inline constexpr const char* kPrefCameraPortrait = "PREF_HOME_MAP_CAMERA_PORTRAIT";
// Any negative number stands for focus at infinity.
inline constexpr const char* kPrefCameraFocusDistanceM = "PREF_HOME_MAP_CAMERA_FOCUS_DISTANCE_M";
inline constexpr const char* kPrefCameraFocusTracksScene = "PREF_HOME_MAP_CAMERA_FOCUS_TRACKS_SCENE";
inline constexpr const char* kPrefCameraFlattenBelowGround = "PREF_HOME_MAP_CAMERA_FLATTEN_BELOW_GROUND";
inline constexpr const char* kPrefCameraPinLat = "PREF_HOME_MAP_CAMERA_PIN_LAT";
inline constexpr const char* kPrefCameraPinLng = "PREF_HOME_MAP_CAMERA_PIN_LNG";
inline constexpr const char* kPrefScenePinLat = "PREF_HOME_MAP_SCENE_PIN_LAT";
inline constexpr const char* kPrefScenePinLng = "PREF_HOME_MAP_SCENE_PIN_LNG";

// The home-map camera as the preference store keeps it, each value with the
// default of a first run.
struct StoredHomeMapCamera {
  double cameraHeightM = 1.5;
  double cameraSurfaceHeightM = 0;
  std::optional<double> sceneHeightM{};
  std::optional<double> sceneGroundElevationM{};
  double cameraDirectionDeg = 0;
  double cameraPitchDeg = 0;
  double cameraFocalMm = 35;
  bool cameraPortrait = false;
  // +infinity is focus at infinity.
  double cameraFocusDistanceM = 10;
  bool focusTracksScene = false;
  bool flattenBelowGround = false;
  // A pin is kept only when both its keys are finite numbers within the globe.
  std::optional<common::GeoPoint> cameraPin{};
  std::optional<common::GeoPoint> scenePin{};
};

// Reads every key. It also writes, once: the pitch migrated from "vf_pitch"
// (radians) when the camera pitch has no key yet, and the obsolete camera
// ground key removed.
StoredHomeMapCamera readStoredHomeMapCamera(platform::Preferences& prefs);

}  // namespace orvane::user_data
