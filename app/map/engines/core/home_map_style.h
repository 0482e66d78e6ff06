#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/geo/map_datum.h"

namespace orvane::map {

// The raster base-map styles, in their stored index order (every list of
// styles keeps this order). The member name is the style's stored id.
enum class HomeMapStyle {
  amapStandard,
  amapSatellite,
  amapHybrid,
  tencentStandard,
  tencentSatellite,
  baiduStandard,
  baiduSatellite,
  googleStandard,
  googleSatellite,
  googleTerrain,
  googleOfficialStandard,
  googleOfficialSatellite,
  googleOfficialTerrain,
  mapboxStandard,
  mapboxSatellite,
  mapboxTerrain,
  ignSatellite,
  esriWorldImagery,
  maptilerStreets,
  maptilerBright,
  maptilerOpenStreetMap,
  maptilerTopo,
  maptilerOutdoor,
  maptilerWinter,
  maptilerLandscape,
  maptilerBackdrop,
  maptilerDataviz,
  maptilerOcean,
  maptilerBasic,
  maptilerSatellite,
  maptilerSatelliteLowres,
  maptilerHillshade,
  windyOutdoors,
  osm,
  thunderforestCycle,
  thunderforestTransport,
  thunderforestTransportDark,
  thunderforestSpinalMap,
  thunderforestPioneer,
  thunderforestMobileAtlas,
  thunderforestNeighbourhood,
  thunderforestAtlas,
  thunderforestOutdoors,
  thunderforestLandscape,
  tiandituSatellite,
  geovisStandard,
  geovisSatellite,
};

inline constexpr int kHomeMapStyleCount = 47;

// Every style in stored order.
const std::array<HomeMapStyle, kHomeMapStyleCount>& allHomeMapStyles();

// The stored id: the member name ("amapStandard").
std::string_view styleId(HomeMapStyle style);
// The style whose stored id is `id`; none for an unknown text.
std::optional<HomeMapStyle> homeMapStyleFromId(std::string_view id);

// The map type an engine with map types shows.
enum class HomeMapType { standard, terrain, satellite, hybrid };

// "standard", "terrain", "satellite" or "hybrid".
std::string_view homeMapTypeName(HomeMapType type);
// The type of that member name; none for an unknown text.
std::optional<HomeMapType> homeMapTypeFromName(std::string_view name);
// The map type published when the style is applied.
HomeMapType homeMapTypeForStyle(HomeMapStyle style);

// The datum the style's tiles are drawn in: gcj for AMap, Tencent and every
// Google style, bd09 for Baidu, wgs for the rest.
common::HomeMapTileCoordinateSystem styleCoordinateSystem(HomeMapStyle style);
// The catalogue's name for the same datum.
inline common::HomeMapTileCoordinateSystem tileDatum(HomeMapStyle style) { return styleCoordinateSystem(style); }

// Family tests.
bool isAmapStyle(HomeMapStyle style);
bool isTencentStyle(HomeMapStyle style);
bool isBaiduStyle(HomeMapStyle style);
bool isGoogleStyle(HomeMapStyle style);
bool isMapboxStyle(HomeMapStyle style);
bool isThunderforestStyle(HomeMapStyle style);
bool isTiandituStyle(HomeMapStyle style);
bool isGeovisStyle(HomeMapStyle style);
bool isEsriStyle(HomeMapStyle style);
bool isMaptilerStyle(HomeMapStyle style);
// amapStandard, amapHybrid and the Tencent and Baidu styles: their tiles may
// not be kept in offline packs.
bool isChinaProviderStyle(HomeMapStyle style);

// The provider id whose user key the style needs: "thunderforest",
// "tianditu", "geovisearth" or "maptiler"; none for every other style.
std::optional<std::string> tileProviderKey(HomeMapStyle style);

}  // namespace orvane::map
