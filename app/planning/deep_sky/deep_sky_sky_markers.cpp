/*
 * Builds the home map's markers for the selected deep-sky object and asteroid. Each is gathered as
 * an optional position, right ascension and declination for the object, azimuth and altitude for
 * the asteroid, and selectedDeepSkyAndAsteroid turns them into markers.
 */
#include "planning/deep_sky/deep_sky_sky_markers.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "map/painters/core/sky_overlay_selection.h"
#include "planning/deep_sky/deep_sky_selection.h"

namespace orvane::planning {

std::vector<map::SkyMarker> buildDeepSkyMarkers(const map::SkyObserver& observer) {
  std::optional<map::SelectedDeepSky> deepSky;
  // One snapshot serves both tests, and an empty optional stands for no selection.
  if (const DeepSkySelectionState selection = currentDeepSkySelection(); selection.flag && selection.object) {
    deepSky = map::SelectedDeepSky{selection.object->raDeg, selection.object->decDeg};
  }
  std::optional<std::pair<double, double>> asteroid;
  if (const auto sky = map::selectedAsteroidSky(observer.time, observer.latitude, observer.longitude)) {
    asteroid = std::pair{sky->position.azimuth, sky->position.altitude};
  }
  return map::selectedDeepSkyAndAsteroid(deepSky, asteroid, platform::toSelectedTimeZone(observer.time),
                                         observer.latitude, observer.longitude);
}

}  // namespace orvane::planning
