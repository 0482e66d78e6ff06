#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "geodata/imagery/home_map_provider.h"
#include "map/engines/core/home_map_style.h"

namespace orvane::map {

using geodata::HomeMapProvider;

// What the user's provider settings allow: the use flag of a provider id
// ("tencent_tiles", "google_official_tiles", ...), whether the key of a
// keyed provider ("maptiler", "thunderforest", ...) is usable, and whether
// the user kept a style among the layer choices of its provider.
struct MapSourceAvailability {
  std::function<bool(std::string_view providerId)> providerEnabled{};
  std::function<bool(std::string_view providerId)> providerKeyUsable{};
  std::function<bool(HomeMapStyle style)> styleOffered{};
  // Engines that failed in an earlier run and are avoided.
  std::set<HomeMapProvider> unsafeEngines{};
  // What an engine that this platform cannot show (amap, mapbox) becomes.
  HomeMapProvider fallbackEngine = HomeMapProvider::raster;
};

// The availability of this run: from the provider settings when start-up
// gave them, else every provider flag on, no usable key and every style
// offered (an installation without provider settings has entered no key).
MapSourceAvailability currentMapSourceAvailability();

// The style the raster engine really draws for `requested` while `engine`
// shows the map: windyOutdoors becomes osm, amapSatellite amapHybrid, Tencent
// and Baidu styles (and the AMap styles on the raster engine) whose provider
// is switched off osm, and a style whose key, provider flag or offer is
// missing, or a Mapbox style (no raster tiles), amapStandard.
HomeMapStyle effectiveTileStyle(HomeMapStyle requested, HomeMapProvider engine,
                                const MapSourceAvailability& availability);

// The engine this platform shows for `requested`: apple becomes google, amap
// and mapbox the fallback engine.
HomeMapProvider availableEngine(HomeMapProvider requested, HomeMapProvider fallbackEngine);

// The engine really used: the available engine unless it is unsafe, else the
// first of raster, google, mapbox, amap that differs from it, is safe and is
// its own available engine; google when none is.
HomeMapProvider effectiveMapEngine(HomeMapProvider requested, const MapSourceAvailability& availability);

// The raster styles the layers sheet offers, in its order: the three Google
// styles when a Google tile flag is on, osm, the AMap, Tencent and Baidu
// styles when their flags are on, the Esri imagery when its flag is on, then
// the keyed Thunderforest, MapTiler, Tianditu and GeoVis styles whose key is
// usable, last the French imagery when the map point lies in France and its
// flag is on; each only when the user kept it among its provider's layers.
std::vector<HomeMapStyle> rasterStyleChoices(const MapSourceAvailability& availability, bool inIgnRegion = false);

// Whether the map-type row `row` shows as chosen for `provider`: never while
// the Google engine draws a substitute style; hybrid counts as satellite,
// and for apple terrain as standard.
bool isMapTypeSelected(HomeMapProvider provider, HomeMapType current, std::optional<HomeMapStyle> googleTileSource,
                       HomeMapType row);

// "amap", "apple", "google", "kakao", "mapbox", "raster" or "windy".
std::string_view homeMapProviderName(HomeMapProvider provider);
// The engine of that member name; none for an unknown text.
std::optional<HomeMapProvider> homeMapProviderFromName(std::string_view name);

}  // namespace orvane::map
