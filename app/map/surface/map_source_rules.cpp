/*
 * Decides which map engine and which tile style are really used, given what the user's settings
 * and this platform allow. currentMapSourceAvailability collects those limits, and the engine and
 * style rules take them as an argument, so they keep no state of their own. effectiveTileStyle
 * also needs the engine, because the AMap flag matters just for the raster one. rasterStyleChoices
 * applies the same flags, keys and offers to build the list the user picks from. The two name
 * functions share one table, so a listed engine survives the trip to text and back.
 */
#include "map/surface/map_source_rules.h"

#include <array>
#include <utility>

#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"

namespace orvane::map {

namespace {

// The size is written out, so a new engine needs it raised as well: too many entries do not
// compile, and too few leave an entry with an empty name.
constexpr std::array<std::pair<HomeMapProvider, std::string_view>, 7> kProviderNames{{
    {HomeMapProvider::amap, "amap"},
    {HomeMapProvider::apple, "apple"},
    {HomeMapProvider::google, "google"},
    {HomeMapProvider::kakao, "kakao"},
    {HomeMapProvider::mapbox, "mapbox"},
    {HomeMapProvider::raster, "raster"},
    {HomeMapProvider::windy, "windy"},
}};

// A missing function means yes here and in offered, but no in keyUsable. A default
// MapSourceAvailability therefore opens the flagged sources and closes the keyed ones.
bool enabled(const MapSourceAvailability& availability, std::string_view providerId) {
  return !availability.providerEnabled || availability.providerEnabled(providerId);
}

bool keyUsable(const MapSourceAvailability& availability, std::string_view providerId) {
  return availability.providerKeyUsable && availability.providerKeyUsable(providerId);
}

bool offered(const MapSourceAvailability& availability, HomeMapStyle style) {
  return !availability.styleOffered || availability.styleOffered(style);
}

// What stands in for a style that cannot be drawn: AMap's standard map,
// unless the engine is the raster map and AMap's tiles are switched off.
HomeMapStyle replacementStyle(HomeMapProvider engine, const MapSourceAvailability& availability) {
  if (engine == HomeMapProvider::raster && !enabled(availability, "amap_tiles")) return HomeMapStyle::osm;
  return HomeMapStyle::amapStandard;
}

}  // namespace

MapSourceAvailability currentMapSourceAvailability() {
  const MapSourceSettingsPort& port = mapSourceSettingsPort.get();
  MapSourceAvailability availability{
      .providerEnabled = port.providerEnabled,
      .providerKeyUsable = port.providerKeyUsable,
      .styleOffered = port.styleOffered,
  };
  // The set is a copy made now, whereas the functions above are asked again at each check.
  // fallbackEngine keeps its default, raster.
  availability.unsafeEngines = port.unsafeEngines ? port.unsafeEngines() : homeMapUnsafeEngines().value();
  return availability;
}

HomeMapStyle effectiveTileStyle(HomeMapStyle requested, HomeMapProvider engine,
                                const MapSourceAvailability& availability) {
  if (requested == HomeMapStyle::windyOutdoors) return HomeMapStyle::osm;
  // Folding satellite into hybrid first lets the AMap flag and the offer check below judge the
  // style that will be drawn.
  const HomeMapStyle style = requested == HomeMapStyle::amapSatellite ? HomeMapStyle::amapHybrid : requested;
  // Tencent and Baidu go straight to osm, while the later checks use replacementStyle. With
  // amap_tiles on and their own flags off, tencentSatellite becomes osm but esriWorldImagery
  // becomes amapStandard.
  if (isTencentStyle(style) && !enabled(availability, "tencent_tiles")) return HomeMapStyle::osm;
  if (isBaiduStyle(style) && !enabled(availability, "baidu_tiles")) return HomeMapStyle::osm;
  // With amap_tiles off, amapStandard becomes osm on the raster engine, yet passes this test when
  // google shows the map.
  if (engine == HomeMapProvider::raster && (style == HomeMapStyle::amapStandard || style == HomeMapStyle::amapHybrid) &&
      !enabled(availability, "amap_tiles")) {
    return HomeMapStyle::osm;
  }
  if (const std::optional<std::string> key = tileProviderKey(style); key && !keyUsable(availability, *key)) {
    return replacementStyle(engine, availability);
  }
  // Either Google flag is enough to keep the style; it is replaced when both are off.
  if (isGoogleStyle(style) && !enabled(availability, "google_china_tiles") &&
      !enabled(availability, "google_official_tiles")) {
    return replacementStyle(engine, availability);
  }
  if (style == HomeMapStyle::esriWorldImagery && !enabled(availability, "esri_world_imagery")) {
    return replacementStyle(engine, availability);
  }
  if (style == HomeMapStyle::ignSatellite && !enabled(availability, "ign")) return replacementStyle(engine, availability);
  if (!offered(availability, style)) return replacementStyle(engine, availability);
  if (isMapboxStyle(style)) return replacementStyle(engine, availability);
  return style;
}

HomeMapProvider availableEngine(HomeMapProvider requested, HomeMapProvider fallbackEngine) {
  switch (requested) {
    case HomeMapProvider::apple:
      return HomeMapProvider::google;
    case HomeMapProvider::amap:
    case HomeMapProvider::mapbox:
      // The fallback is returned as given, without a second mapping.
      return fallbackEngine;
    default:
      return requested;
  }
}

HomeMapProvider effectiveMapEngine(HomeMapProvider requested, const MapSourceAvailability& availability) {
  const HomeMapProvider engine = availableEngine(requested, availability.fallbackEngine);
  if (!availability.unsafeEngines.contains(engine)) return engine;
  for (HomeMapProvider candidate :
       {HomeMapProvider::raster, HomeMapProvider::google, HomeMapProvider::mapbox, HomeMapProvider::amap}) {
    // For apple with google unsafe, the engine is google and raster is taken if it is safe. The
    // last test drops amap and mapbox unless they are the fallback engine themselves, since
    // availableEngine turns them into it.
    if (candidate != engine && !availability.unsafeEngines.contains(candidate) &&
        availableEngine(candidate, availability.fallbackEngine) == candidate) {
      return candidate;
    }
  }
  // Reached, for example, with raster and google both unsafe and the default fallback: google is
  // then returned although it is marked, so the caller still gets an engine.
  return HomeMapProvider::google;
}

std::vector<HomeMapStyle> rasterStyleChoices(const MapSourceAvailability& availability, bool inIgnRegion) {
  std::vector<HomeMapStyle> styles;
  const auto offer = [&](HomeMapStyle style, bool allowed) {
    if (allowed && offered(availability, style)) styles.push_back(style);
  };
  const bool google = enabled(availability, "google_china_tiles") || enabled(availability, "google_official_tiles");
  for (HomeMapStyle style : {HomeMapStyle::googleStandard, HomeMapStyle::googleSatellite, HomeMapStyle::googleTerrain}) {
    offer(style, google);
  }
  // osm skips both the flag and the offer check, so the list has at least this entry.
  styles.push_back(HomeMapStyle::osm);
  for (HomeMapStyle style : {HomeMapStyle::amapStandard, HomeMapStyle::amapHybrid}) {
    offer(style, enabled(availability, "amap_tiles"));
  }
  for (HomeMapStyle style : {HomeMapStyle::tencentStandard, HomeMapStyle::tencentSatellite}) {
    offer(style, enabled(availability, "tencent_tiles"));
  }
  for (HomeMapStyle style : {HomeMapStyle::baiduStandard, HomeMapStyle::baiduSatellite}) {
    offer(style, enabled(availability, "baidu_tiles"));
  }
  offer(HomeMapStyle::esriWorldImagery, enabled(availability, "esri_world_imagery"));
  constexpr HomeMapStyle kThunderforestOrder[] = {
      HomeMapStyle::thunderforestCycle,       HomeMapStyle::thunderforestTransport,
      HomeMapStyle::thunderforestLandscape,   HomeMapStyle::thunderforestOutdoors,
      HomeMapStyle::thunderforestTransportDark, HomeMapStyle::thunderforestSpinalMap,
      HomeMapStyle::thunderforestPioneer,     HomeMapStyle::thunderforestMobileAtlas,
      HomeMapStyle::thunderforestNeighbourhood, HomeMapStyle::thunderforestAtlas};
  // The order of keyed is the order shown: Thunderforest as listed above, MapTiler as
  // allHomeMapStyles gives it, then Tianditu and GeoVis.
  std::vector<HomeMapStyle> keyed(std::begin(kThunderforestOrder), std::end(kThunderforestOrder));
  for (HomeMapStyle style : allHomeMapStyles()) {
    if (isMaptilerStyle(style)) keyed.push_back(style);
  }
  keyed.insert(keyed.end(), {HomeMapStyle::tiandituSatellite, HomeMapStyle::geovisStandard, HomeMapStyle::geovisSatellite});
  for (HomeMapStyle style : keyed) {
    const std::optional<std::string> key = tileProviderKey(style);
    // A style for which tileProviderKey gives none is left out; testing key first also guards the
    // dereference.
    offer(style, key && keyUsable(availability, *key));
  }
  offer(HomeMapStyle::ignSatellite, inIgnRegion && enabled(availability, "ign"));
  return styles;
}

bool isMapTypeSelected(HomeMapProvider provider, HomeMapType current, std::optional<HomeMapStyle> googleTileSource,
                       HomeMapType row) {
  if (provider == HomeMapProvider::google && googleTileSource) return false;
  if (provider == HomeMapProvider::apple && current == HomeMapType::terrain) current = HomeMapType::standard;
  // current is folded but row is not: while hybrid is shown the satellite row counts as chosen,
  // and a hybrid row would not.
  if (current == HomeMapType::hybrid) current = HomeMapType::satellite;
  return current == row;
}

std::string_view homeMapProviderName(HomeMapProvider provider) {
  for (const auto& [member, name] : kProviderNames) {
    if (member == provider) return name;
  }
  return "google";
}

std::optional<HomeMapProvider> homeMapProviderFromName(std::string_view name) {
  // The comparison is exact, so "Google" or an empty text finds nothing.
  for (const auto& [member, memberName] : kProviderNames) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

}  // namespace orvane::map
