/*
 * Maps a requested engine to one that can run and steers away from those marked unsafe.
 */
#include "map/engines/effective_map_engine.h"

namespace orvane::map {

using geodata::HomeMapProvider;

HomeMapProvider availableEngine(HomeMapProvider requested, HomeMapProvider fallback) {
  switch (requested) {
    // Apple goes to Google whatever the fallback is.
    case HomeMapProvider::apple: return HomeMapProvider::google;
    case HomeMapProvider::amap:
    case HomeMapProvider::mapbox: return fallback;
    default: return requested;
  }
}

HomeMapProvider effectiveMapEngine(HomeMapProvider requested, const std::set<HomeMapProvider>& unsafe,
                                   HomeMapProvider fallback) {
  const HomeMapProvider engine = availableEngine(requested, fallback);
  if (!unsafe.contains(engine)) return engine;
  for (HomeMapProvider candidate :
       {HomeMapProvider::raster, HomeMapProvider::google, HomeMapProvider::mapbox, HomeMapProvider::amap}) {
    // Mapbox and AMap map to the fallback, so each passes the last test only when it is the
    // fallback itself. With raster as fallback and unsafe, a request for AMap ends at Google.
    if (candidate != engine && !unsafe.contains(candidate) && availableEngine(candidate, fallback) == candidate) {
      return candidate;
    }
  }
  return HomeMapProvider::google;
}

}  // namespace orvane::map
