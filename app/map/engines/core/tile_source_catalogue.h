#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/engines/core/home_map_style.h"
#include "map/engines/core/tile_source_definition.h"

namespace orvane::map {

// Which Google tile host serves: the official one or the China mirror.
enum class GoogleTileHost { official, china };

// The host of every source ("{s}" where a subdomain goes), the default Google
// mirror and the maker's web address of the tile User-Agent: settings.
struct TileHostSettings {
  std::string amapRoad = "https://webrd{s}.is.autonavi.com";
  std::string amapSatellite = "https://webst{s}.is.autonavi.com";
  std::string tencentRoad = "https://rt{s}.map.gtimg.com";
  std::string tencentSatellite = "https://p{s}.map.gtimg.com";
  std::string baidu = "https://maponline{s}.bdimg.com";
  std::string googleOfficial = "https://mt{s}.google.com";
  std::string googleDefaultMirror = "gac-geo.googlecnapps.cn";
  std::string ign = "https://data.geopf.fr";
  std::string esri = "https://server.arcgisonline.com";
  std::string maptiler = "https://api.maptiler.com";
  std::string osm = "https://tile.openstreetmap.org";
  std::string thunderforest = "https://tile.thunderforest.com";
  std::string tianditu = "https://t{s}.tianditu.gov.cn";
  std::string tiandituDomain = "tianditu.gov.cn";
  std::string geovis = "https://tiles.geovisearth.com";
  std::string makerWebAddress = "https://orvane-zuzur.app";
};

// Every host empty: no source exists and nothing is ever fetched (a machine
// kept off the tile services, such as a test run).
TileHostSettings withoutTileHosts();

// Whether a tile URL or template names a host ("https://a.b/..."); one whose
// host setting is empty does not, and its source does not exist.
bool namesTileHost(std::string_view url);

// What the lookups read besides the style: the user's provider keys, the
// chosen Google host and mirror, the label language and the hosts.
struct TileCatalogueInputs {
  // The user's key for a provider id, "" when none.
  std::function<std::string(std::string_view providerId)> credentialFor{};
  GoogleTileHost googleTileHost = GoogleTileHost::official;
  // The resolved `googleChinaTileHost` value (host or full template), "" for
  // the default mirror.
  std::string googleChinaTileHost{};
  // The label language, already normalised.
  std::string language = "en";
  TileHostSettings hosts{};
};

// The catalogue's source for the style; none for styles without a raster
// source (amapHybrid, Mapbox, Windy), keyed ones whose key is empty and those
// whose host setting is empty.
std::optional<TileSourceDefinition> tileSourceFor(HomeMapStyle style, const TileCatalogueInputs& inputs);
// tileSourceFor, else the fixed entries (AMap standard and satellite,
// Tencent, Baidu, IGN, OpenStreetMap).
std::optional<TileSourceDefinition> staticTileSourceFor(HomeMapStyle style, const TileCatalogueInputs& inputs);
// The base layer of the style (key: its stored id; not offline for the China
// provider styles); none without a source.
std::optional<BaseLayerSpec> baseLayerSpecFor(HomeMapStyle style, const TileCatalogueInputs& inputs);
// The styles, in order, whose base layer may be kept offline.
std::vector<HomeMapStyle> availableMapStyles(const TileCatalogueInputs& inputs);
// googleSatellite when `cameraTarget` lies in mainland China, else
// googleOfficialSatellite; that style when listed, else the first; none for
// an empty list.
std::optional<HomeMapStyle> defaultSatelliteStyle(const std::vector<HomeMapStyle>& styles,
                                                  const std::optional<common::GeoPoint>& cameraTarget);

// The Google source for a layer letter ("m", "y", "p", "s", "h") on the host
// the inputs choose.
TileSourceDefinition googleTileSource(std::string_view letter, const TileCatalogueInputs& inputs);
TileSourceDefinition googleLabelsTileSource(const TileCatalogueInputs& inputs);
TileSourceDefinition googleImageryTileSource(const TileCatalogueInputs& inputs);
// The mirror template for a letter from a mirror value (host or template).
std::string googleMirrorTileUrl(std::string_view letter, std::string_view mirror, std::string_view language,
                                const TileHostSettings& hosts);
// The user's "google_china_tiles" value, else the detected mirror, else the
// user's "google_tile_mirror" value.
std::string googleChinaTileHost(std::string_view userChinaTiles, std::string_view detectedMirror,
                                std::string_view userTileMirror);
// The standard-map tile at zoom 1, x 0, y 0 on that mirror or on the official host.
std::string googleMirrorProbeUrl(std::string_view mirror, const TileHostSettings& hosts);
std::string googleOfficialProbeUrl(const TileHostSettings& hosts);

// The registrable domain of the style's fixed source at x 0, y 0, z 1.
std::optional<std::string> styleHostDomain(HomeMapStyle style, const TileCatalogueInputs& inputs);
// The User-Agent of a tile request to `uri`.
std::string tileUserAgentFor(std::string_view uri, const TileHostSettings& hosts);

}  // namespace orvane::map
