#pragma once

#include <qcoro/qcorotask.h>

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

// Makes sure the camera state was restored: waits for the marker-layer
// switches, then runs the restore on the first call of the process and waits
// for it. Later calls wait for that same restore (and get its error, if it
// failed; it is not retried), then rebuild both pin markers.
QCoro::Task<> ensureHomeMapCameraState();

// The restore itself: starts the pin bitmaps, reads every key into the
// camera state (migrating the pitch from "vf_pitch" once and removing the
// obsolete camera ground key), restores valid pins, makes the focus follow
// the scene when asked, and starts resolving the camera's ground.
QCoro::Task<> loadHomeMapCameraState();

// Forgets the restore and puts every holder back to its first value, so a
// test can start a fresh run. Never used by the application.
void resetHomeMapCameraStateForTesting();

}  // namespace orvane::user_data
