#include "map/engines/providers/core/credential_probe_request.h"

#include <initializer_list>
#include <utility>

#include "map/engines/core/tile_urls.h"

namespace orvane::map {
namespace {

using Query = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// RFC 3986 unreserved characters stay; every other byte is %XX.
std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string withQuery(std::string url, Query query) {
  char separator = '?';
  for (const auto& [name, value] : query) {
    url += separator;
    url += name;
    url += '=';
    url += percentEncoded(value);
    separator = '&';
  }
  return url;
}

std::optional<CredentialProbe> tileProbe(HomeMapStyle style, int x, int y, int z, const TileHostSettings& tiles) {
  TileCatalogueInputs inputs;
  inputs.hosts = tiles;
  const std::optional<TileSourceDefinition> source = staticTileSourceFor(style, inputs);
  if (!source) return std::nullopt;
  return CredentialProbe{expandTileUrl(*source, x, y, z, std::string("0"))};
}

constexpr std::string_view kPoint = "37.4219999,-122.0840575";
constexpr std::string_view kPalaceMuseum = "故宫博物院";

}  // namespace

std::optional<CredentialProbe> credentialProbeRequest(std::string_view id, std::string_view key,
                                                      const ProviderProbeHosts& hosts, const TileHostSettings& tiles) {
  const auto probe = [](std::string url) { return std::optional<CredentialProbe>(CredentialProbe{std::move(url)}); };
  if (id == "amap_tiles") return tileProbe(HomeMapStyle::amapStandard, 3372, 1552, 12, tiles);
  if (id == "tencent_tiles") return tileProbe(HomeMapStyle::tencentStandard, 3372, 1552, 12, tiles);
  // Baidu numbers rows from its projection origin: row 294 is its -295.
  if (id == "baidu_tiles") return tileProbe(HomeMapStyle::baiduStandard, 791, 294, 12, tiles);
  if (id == "mapbox") return probe(withQuery(hosts.mapboxApi + "/styles/v1/mapbox/satellite-v9", {{"access_token", key}}));
  if (id == "maptiler") return probe(withQuery(tiles.maptiler + "/maps/streets-v2/256/1/0/0.png", {{"key", key}}));
  if (id == "esri_world_imagery") return probe(tiles.esri + "/ArcGIS/rest/services/World_Imagery/MapServer/tile/1/0/0");
  if (id == "thunderforest") return probe(withQuery(tiles.thunderforest + "/atlas/1/0/0.png", {{"apikey", key}}));
  if (id == "tianditu") {
    return probe(withQuery(hosts.tianditu + "/img_w/wmts",
                           {{"SERVICE", "WMTS"}, {"REQUEST", "GetTile"}, {"VERSION", "1.0.0"}, {"LAYER", "img"},
                            {"STYLE", "default"}, {"TILEMATRIXSET", "w"}, {"FORMAT", "tiles"}, {"TILEMATRIX", "1"},
                            {"TILECOL", "0"}, {"TILEROW", "0"}, {"tk", key}}));
  }
  if (id == "geovisearth") {
    return probe(withQuery(tiles.geovis + "/base/v1/img/1/0/0", {{"format", "webp"}, {"tmsIds", "w"}, {"token", key}}));
  }
  if (id == "google_official_tiles") return probe(googleOfficialProbeUrl(tiles));
  if (id == "google_china_tiles") return probe(googleMirrorProbeUrl(key, tiles));
  if (id == "gpxz") {
    return probe(withQuery(hosts.gpxz + "/v1/elevation/gmaps-compat/json", {{"locations", kPoint}, {"key", key}}));
  }
  if (id == "google_elevation") {
    return probe(withQuery(hosts.googleWebServices + "/maps/api/elevation/json", {{"locations", kPoint}, {"key", key}}));
  }
  if (id == "opentopodata") {
    if (key.empty()) return probe(withQuery(hosts.openTopoData + "/v1/srtm90m", {{"locations", kPoint}}));
    return probe(withQuery(hosts.openTopoData + "/v1/srtm90m", {{"locations", kPoint}, {"key", key}}));
  }
  if (id == "ign") {
    return probe(withQuery(hosts.ign + "/altimetrie/1.0/calcul/alti/rest/elevation.json",
                           {{"lat", "48.8566"}, {"lon", "2.3522"}, {"resource", "ign_rge_alti_wld"},
                            {"delimiter", "|"}, {"indent", "false"}, {"measures", "false"}, {"zonly", "false"}}));
  }
  if (id == "google_geocoding") {
    return probe(withQuery(hosts.googleWebServices + "/maps/api/geocode/json", {{"address", "Paris"}, {"key", key}}));
  }
  if (id == "tencent_geocoding") {
    return probe(withQuery(hosts.tencentLocation + "/ws/place/v1/search",
                           {{"key", key}, {"keyword", kPalaceMuseum}, {"boundary", "region(全国)"},
                            {"page_size", "1"}, {"page_index", "1"}}));
  }
  if (id == "amap_geocoding") {
    return probe(withQuery(hosts.amapRest + "/v5/place/text",
                           {{"keywords", kPalaceMuseum}, {"page_size", "1"}, {"key", key}}));
  }
  if (id == "baidu_geocoding") {
    return probe(withQuery(hosts.baiduApi + "/place/v2/search",
                           {{"query", kPalaceMuseum}, {"region", "全国"}, {"ret_coordtype", "gcj02ll"},
                            {"output", "json"}, {"page_size", "1"}, {"ak", key}}));
  }
  if (id == "huawei_site") {
    return CredentialProbe{.url = hosts.huaweiSite + "/mapApi/v1/siteService/searchByText", .postJson = true};
  }
  if (id == "mapbox_geocoding") {
    return probe(withQuery(hosts.mapboxApi + "/geocoding/v5/mapbox.places/Paris.json",
                           {{"limit", "1"}, {"access_token", key}}));
  }
  if (id == "locationiq") {
    return probe(withQuery(hosts.locationIq + "/v1/search",
                           {{"key", key}, {"q", "Paris"}, {"format", "json"}, {"limit", "1"}}));
  }
  if (id == "google_timezone") {
    return probe(withQuery(hosts.googleWebServices + "/maps/api/timezone/json",
                           {{"location", kPoint}, {"timestamp", "0"}, {"key", key}}));
  }
  if (id == "timezonedb") {
    return probe(withQuery(hosts.timezoneDb + "/v2.1/get-time-zone",
                           {{"key", key}, {"format", "json"}, {"by", "position"}, {"lat", "37.4219999"},
                            {"lng", "-122.0840575"}}));
  }
  return std::nullopt;
}

std::string huaweiProbeBody() {
  return R"({"query":"故宫博物院","countryCode":"CN","language":"zh","pageSize":1,"pageIndex":1})";
}

}  // namespace orvane::map
