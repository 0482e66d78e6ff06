#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The saved home-map camera: degrees of the target, the zoom, and bearing
// and tilt in degrees.
inline constexpr const char* kPrefHomeMapCamLat = "PREF_HOME_MAP_CAM_LAT";
inline constexpr const char* kPrefHomeMapCamLng = "PREF_HOME_MAP_CAM_LNG";
inline constexpr const char* kPrefHomeMapCamZoom = "PREF_HOME_MAP_CAM_ZOOM";
inline constexpr const char* kPrefHomeMapCamBearing = "PREF_HOME_MAP_CAM_BEARING";
inline constexpr const char* kPrefHomeMapCamTilt = "PREF_HOME_MAP_CAM_TILT";

// The home map's camera as the attached view reports it.
struct HomeMapCameraReading {
  std::optional<common::GeoPoint> target{};
  std::optional<double> zoom{};
  double bearing = 0;  // degrees
  double tilt = 0;     // degrees
  // Views other than the map that drive the map camera (the 3D viewfinder).
  int borrowCount = 0;
};

// Stores the camera unless another view drives it, its target or zoom is
// unknown, or the target is a default centre (an untouched map must not
// overwrite the camera saved in an earlier run). True when it stored.
bool saveHomeMapCamera(const HomeMapCameraReading& reading);

// The saved camera, when latitude, longitude and zoom are all stored
// (bearing and tilt 0 when not).
struct SavedHomeMapCamera {
  common::GeoPoint target{};
  double zoom = 0;
  double bearing = 0;
  double tilt = 0;
  friend bool operator==(const SavedHomeMapCamera&, const SavedHomeMapCamera&) = default;
};
std::optional<SavedHomeMapCamera> readSavedHomeMapCamera();

// Moves the home map to the saved camera, when there is one; true when it did.
bool restoreHomeMapCamera();

// Saves the camera whenever the home map controller notifies, reading it
// through `read`. The handle stops it.
platform::ListenerHandle installHomeMapCameraSaving(std::function<HomeMapCameraReading()> read);

}  // namespace orvane::map
