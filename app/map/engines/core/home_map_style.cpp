/*
 * Answers questions about base-map styles: stored id, map type, datum, provider family and needed
 * key. Ids and types come from one table indexed by the enum value, while families are index
 * ranges or single members, on which the datum and key answers rest. The enum's order is therefore
 * part of the logic: a new style needs its table row at the same position and, if it joins a
 * family, a place inside that family's range.
 */
#include "map/engines/core/home_map_style.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;

// The array length is fixed, so a surplus row does not compile, but a missing one would leave an
// empty id and the standard type at the end.
struct StyleRow {
  std::string_view id;
  HomeMapType type;
};

// Indexed by the enum value.
constexpr std::array<StyleRow, kHomeMapStyleCount> kRows{{
    {"amapStandard", HomeMapType::standard},
    {"amapSatellite", HomeMapType::satellite},
    {"amapHybrid", HomeMapType::hybrid},
    {"tencentStandard", HomeMapType::standard},
    {"tencentSatellite", HomeMapType::satellite},
    {"baiduStandard", HomeMapType::standard},
    {"baiduSatellite", HomeMapType::satellite},
    {"googleStandard", HomeMapType::standard},
    {"googleSatellite", HomeMapType::satellite},
    {"googleTerrain", HomeMapType::terrain},
    {"googleOfficialStandard", HomeMapType::standard},
    {"googleOfficialSatellite", HomeMapType::satellite},
    {"googleOfficialTerrain", HomeMapType::terrain},
    {"mapboxStandard", HomeMapType::standard},
    {"mapboxSatellite", HomeMapType::satellite},
    {"mapboxTerrain", HomeMapType::terrain},
    {"ignSatellite", HomeMapType::satellite},
    {"esriWorldImagery", HomeMapType::satellite},
    {"maptilerStreets", HomeMapType::standard},
    {"maptilerBright", HomeMapType::standard},
    {"maptilerOpenStreetMap", HomeMapType::standard},
    {"maptilerTopo", HomeMapType::terrain},
    {"maptilerOutdoor", HomeMapType::terrain},
    {"maptilerWinter", HomeMapType::terrain},
    {"maptilerLandscape", HomeMapType::terrain},
    {"maptilerBackdrop", HomeMapType::standard},
    {"maptilerDataviz", HomeMapType::standard},
    {"maptilerOcean", HomeMapType::terrain},
    {"maptilerBasic", HomeMapType::standard},
    {"maptilerSatellite", HomeMapType::satellite},
    {"maptilerSatelliteLowres", HomeMapType::satellite},
    {"maptilerHillshade", HomeMapType::terrain},
    {"windyOutdoors", HomeMapType::standard},
    {"osm", HomeMapType::standard},
    {"thunderforestCycle", HomeMapType::standard},
    {"thunderforestTransport", HomeMapType::standard},
    {"thunderforestTransportDark", HomeMapType::terrain},
    {"thunderforestSpinalMap", HomeMapType::terrain},
    {"thunderforestPioneer", HomeMapType::terrain},
    {"thunderforestMobileAtlas", HomeMapType::standard},
    {"thunderforestNeighbourhood", HomeMapType::standard},
    {"thunderforestAtlas", HomeMapType::standard},
    {"thunderforestOutdoors", HomeMapType::terrain},
    {"thunderforestLandscape", HomeMapType::terrain},
    {"tiandituSatellite", HomeMapType::satellite},
    {"geovisStandard", HomeMapType::standard},
    {"geovisSatellite", HomeMapType::satellite},
}};

// In the order of HomeMapType, since both directions convert between position and enum value.
constexpr std::array<std::string_view, 4> kTypeNames{"standard", "terrain", "satellite", "hybrid"};

int indexOf(HomeMapStyle style) { return static_cast<int>(style); }

// Both ends count. googleTerrain has index 9 and lies within googleStandard (7) to
// googleOfficialTerrain (12), so it is a Google style.
bool between(HomeMapStyle style, HomeMapStyle first, HomeMapStyle last) {
  return indexOf(style) >= indexOf(first) && indexOf(style) <= indexOf(last);
}

}  // namespace

const std::array<HomeMapStyle, kHomeMapStyleCount>& allHomeMapStyles() {
  // Built on the first call and shared afterwards, so callers can keep the returned reference.
  static const auto styles = [] {
    std::array<HomeMapStyle, kHomeMapStyleCount> all{};
    for (int i = 0; i < kHomeMapStyleCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<HomeMapStyle>(i);
    return all;
  }();
  return styles;
}

// `at` throws std::out_of_range for a value cast from a number outside the enum, where plain
// indexing would read past the table.
std::string_view styleId(HomeMapStyle style) { return kRows.at(static_cast<std::size_t>(indexOf(style))).id; }

// Compares the exact text, case included, row by row.
std::optional<HomeMapStyle> homeMapStyleFromId(std::string_view id) {
  for (int i = 0; i < kHomeMapStyleCount; ++i) {
    if (kRows[static_cast<std::size_t>(i)].id == id) return static_cast<HomeMapStyle>(i);
  }
  return std::nullopt;
}

std::string_view homeMapTypeName(HomeMapType type) { return kTypeNames.at(static_cast<std::size_t>(type)); }

// Casts the matching position back to the type, so "satellite" at position 2 gives
// HomeMapType::satellite.
std::optional<HomeMapType> homeMapTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    if (kTypeNames[i] == name) return static_cast<HomeMapType>(i);
  }
  return std::nullopt;
}

HomeMapType homeMapTypeForStyle(HomeMapStyle style) { return kRows.at(static_cast<std::size_t>(indexOf(style))).type; }

// The families do not overlap, so the order of these tests does not matter. A new family gets wgs
// unless it is named here.
common::HomeMapTileCoordinateSystem styleCoordinateSystem(HomeMapStyle style) {
  if (isBaiduStyle(style)) return common::HomeMapTileCoordinateSystem::bd09;
  if (isAmapStyle(style) || isTencentStyle(style) || isGoogleStyle(style)) return common::HomeMapTileCoordinateSystem::gcj;
  return common::HomeMapTileCoordinateSystem::wgs;
}

bool isAmapStyle(HomeMapStyle style) { return between(style, S::amapStandard, S::amapHybrid); }
bool isTencentStyle(HomeMapStyle style) { return between(style, S::tencentStandard, S::tencentSatellite); }
bool isBaiduStyle(HomeMapStyle style) { return between(style, S::baiduStandard, S::baiduSatellite); }
// Spans the google and googleOfficial members alike, so both groups share the gcj datum and the
// Google flag test in effectiveTileStyle.
bool isGoogleStyle(HomeMapStyle style) { return between(style, S::googleStandard, S::googleOfficialTerrain); }
bool isMapboxStyle(HomeMapStyle style) { return between(style, S::mapboxStandard, S::mapboxTerrain); }
bool isThunderforestStyle(HomeMapStyle style) { return between(style, S::thunderforestCycle, S::thunderforestLandscape); }
bool isTiandituStyle(HomeMapStyle style) { return style == S::tiandituSatellite; }
bool isGeovisStyle(HomeMapStyle style) { return between(style, S::geovisStandard, S::geovisSatellite); }
bool isEsriStyle(HomeMapStyle style) { return style == S::esriWorldImagery; }
bool isMaptilerStyle(HomeMapStyle style) { return between(style, S::maptilerStreets, S::maptilerHillshade); }

// Narrower than isAmapStyle: amapSatellite itself answers false, while amapHybrid, which
// effectiveTileStyle puts in its place, answers true.
bool isChinaProviderStyle(HomeMapStyle style) {
  return style == S::amapStandard || style == S::amapHybrid || isTencentStyle(style) || isBaiduStyle(style);
}

// The result names a provider, not a style, so the ten thunderforest styles share one key.
// effectiveTileStyle passes it to `keyUsable` and skips that check for none.
std::optional<std::string> tileProviderKey(HomeMapStyle style) {
  if (isThunderforestStyle(style)) return "thunderforest";
  if (isTiandituStyle(style)) return "tianditu";
  if (isGeovisStyle(style)) return "geovisearth";
  if (isMaptilerStyle(style)) return "maptiler";
  return std::nullopt;
}

}  // namespace orvane::map
