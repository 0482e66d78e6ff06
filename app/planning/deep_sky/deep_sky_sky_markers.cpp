#include "planning/deep_sky/deep_sky_sky_markers.h"

#include "planning/deep_sky/deep_sky_selection.h"

namespace orvane::planning {

std::vector<map::SkyMarker> buildDeepSkyMarkers(const map::SkyObserver& observer) {
  std::vector<map::SkyMarker> markers;
  const DeepSkySelectionState selection = currentDeepSkySelection();
  if (selection.object && selection.flag) {
    const map::RaDec place{selection.object->raDeg / 15.0, selection.object->decDeg};
    const auto [azimuth, altitude] = place.altAzAt(observer.time, observer.latitude, observer.longitude);
    if (altitude >= 0) markers.push_back({.id = "deepSky:selected", .azimuth = azimuth, .altitude = altitude});
  }
  if (const auto asteroid = map::selectedAsteroidSky(observer.time, observer.latitude, observer.longitude)) {
    if (asteroid->position.altitude >= 0) {
      markers.push_back({.id = "asteroid:selected",
                         .azimuth = asteroid->position.azimuth,
                         .altitude = asteroid->position.altitude,
                         .isAsteroid = true});
    }
  }
  return markers;
}

}  // namespace orvane::planning
