/*
 * Carries the home map's camera from one run to the next through preference values. Each
 * controller notification makes the installed listener take a fresh reading and pass it through
 * the save checks, which either write the whole camera or leave the stored one untouched.
 * Restoring reads the same keys back and hands them to the home map camera as an immediate move.
 * Both directions reject invalid coordinates.
 */
#include "map/surface/home_map_camera_persistence.h"

#include <cmath>
#include <utility>

#include "common/context/map_start_centre.h"
#include "common/context/planning_place.h"
#include "common/context/ports.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_model_changes.h"
#include "platform/core/preferences.h"

namespace orvane::map {

namespace {

// Within a degree of (0, 0), or at one of the device's default places when
// start-up gave them.
bool isDefaultMapCenter(const common::GeoPoint& point) {
  // When the port is filled, the placeholder test alone decides. Otherwise both coordinates must
  // lie strictly within one degree of zero: (0.5, -0.9) is a default centre, (0.5, 1.0) is not.
  if (common::mapStartServicesPort.filled()) return common::isPlaceholderPoint(point);
  return std::abs(point.latitude) < 1 && std::abs(point.longitude) < 1;
}

}  // namespace

bool saveHomeMapCamera(const HomeMapCameraReading& reading) {
  if (reading.borrowCount > 0) return false;
  if (!reading.target || !reading.zoom) return false;
  if (!common::isValidLatLng(reading.target) || isDefaultMapCenter(*reading.target)) return false;
  platform::Preferences& store = platform::Preferences::instance();
  // Writing starts only after every check has passed, so a rejected reading never mixes new values
  // with the previous camera.
  store.setDouble(kPrefHomeMapCamLat, reading.target->latitude);
  store.setDouble(kPrefHomeMapCamLng, reading.target->longitude);
  store.setDouble(kPrefHomeMapCamZoom, *reading.zoom);
  store.setDouble(kPrefHomeMapCamBearing, reading.bearing);
  store.setDouble(kPrefHomeMapCamTilt, reading.tilt);
  return true;
}

std::optional<SavedHomeMapCamera> readSavedHomeMapCamera() {
  const platform::Preferences& store = platform::Preferences::instance();
  const std::optional<double> latitude = store.getDouble(kPrefHomeMapCamLat);
  const std::optional<double> longitude = store.getDouble(kPrefHomeMapCamLng);
  const std::optional<double> zoom = store.getDouble(kPrefHomeMapCamZoom);
  if (!latitude || !longitude || !zoom) return std::nullopt;
  const common::GeoPoint target{*latitude, *longitude};
  if (!common::isValidLatLng(std::optional<common::GeoPoint>(target))) return std::nullopt;
  return SavedHomeMapCamera{.target = target,
                            .zoom = *zoom,
                            .bearing = store.getDouble(kPrefHomeMapCamBearing).value_or(0),
                            .tilt = store.getDouble(kPrefHomeMapCamTilt).value_or(0)};
}

bool restoreHomeMapCamera() {
  const std::optional<SavedHomeMapCamera> saved = readSavedHomeMapCamera();
  // The reader validates the coordinates but not the zoom, so a stored NaN or infinite zoom is
  // stopped here.
  if (!saved || !std::isfinite(saved->zoom)) return false;
  homeMapCamera().moveCamera({.target = saved->target,
                                                     .zoom = saved->zoom,
                                                     .animate = false,
                                                     .bearing = saved->bearing,
                                                     .tilt = saved->tilt});
  return true;
}

platform::ListenerHandle installHomeMapCameraSaving(std::function<HomeMapCameraReading()> read) {
  // The listener owns the moved-in callable, so whatever `read` refers to must stay alive while
  // the listener is registered. A rejected reading is simply dropped until the next notification.
  return homeMapModelChanges().addListener([read = std::move(read)] { saveHomeMapCamera(read()); });
}

}  // namespace orvane::map
