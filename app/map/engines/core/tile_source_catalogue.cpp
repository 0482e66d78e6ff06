/*
 * Maps a map style to the tile source that serves it: URL template, subdomains, largest zoom, tile
 * size and provider id, built from the caller's hosts, keys and language. catalogueSource picks
 * the builder for the provider, and withHost then drops a result whose URL names no host, so a
 * missing key or a cleared host setting both end as no source. tileSourceFor leaves Amap out and
 * staticTileSourceFor adds it; the base layer, the list of available styles and the host domain
 * build on the latter. The rest chooses Google mirrors, builds probe URLs and picks the user
 * agent.
 */
#include "map/engines/core/tile_source_catalogue.h"

#include "common/geo/map_datum.h"
#include "map/engines/core/tile_urls.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;

const std::vector<std::string> kAmapSubdomains{"01", "02", "03", "04"};
const std::vector<std::string> kDigitSubdomains{"0", "1", "2", "3"};

// An unset credentialFor counts as having no key. The builders below answer an empty key with no
// source instead of a URL that lacks it.
std::string keyOf(const TileCatalogueInputs& inputs, std::string_view providerId) {
  return inputs.credentialFor ? inputs.credentialFor(providerId) : std::string();
}

// The satellite and hillshade styles have no id here, because maptilerSource serves them from
// another path and returns before asking.
std::string_view maptilerMapId(HomeMapStyle style) {
  switch (style) {
    case S::maptilerStreets: return "streets-v2";
    case S::maptilerBright: return "bright-v2";
    case S::maptilerOpenStreetMap: return "openstreetmap";
    case S::maptilerTopo: return "topo-v2";
    case S::maptilerOutdoor: return "outdoor-v2";
    case S::maptilerWinter: return "winter-v2";
    case S::maptilerLandscape: return "landscape-v4";
    case S::maptilerBackdrop: return "backdrop-v4";
    case S::maptilerDataviz: return "dataviz";
    case S::maptilerOcean: return "ocean";
    case S::maptilerBasic: return "basic-v2";
    default: return {};
  }
}

std::string_view thunderforestPath(HomeMapStyle style) {
  switch (style) {
    case S::thunderforestCycle: return "cycle";
    case S::thunderforestTransport: return "transport";
    case S::thunderforestTransportDark: return "transport-dark";
    case S::thunderforestSpinalMap: return "spinal-map";
    case S::thunderforestPioneer: return "pioneer";
    case S::thunderforestMobileAtlas: return "mobile-atlas";
    case S::thunderforestNeighbourhood: return "neighbourhood";
    case S::thunderforestAtlas: return "atlas";
    case S::thunderforestOutdoors: return "outdoors";
    case S::thunderforestLandscape: return "landscape";
    default: return {};
  }
}

// The letter goes into the lyrs parameter. The ordinary and the official variant of a style share
// one; they differ in style, not in layer.
std::string_view googleLetter(HomeMapStyle style) {
  switch (style) {
    case S::googleStandard:
    case S::googleOfficialStandard: return "m";
    case S::googleSatellite:
    case S::googleOfficialSatellite: return "y";
    default: return "p";
  }
}

std::optional<TileSourceDefinition> maptilerSource(HomeMapStyle style, const TileCatalogueInputs& inputs) {
  const std::string key = keyOf(inputs, "maptiler");
  if (key.empty()) return std::nullopt;
  const std::string& host = inputs.hosts.maptiler;
  // For the tile sets under /tiles/, each with its own file type, largest zoom and tile size. The
  // lambda captures by reference and is used only within this call.
  const auto raster = [&](std::string_view id, std::string_view ext, int maxZoom, int tileSize) {
    return TileSourceDefinition{host + "/tiles/" + std::string(id) + "/{z}/{x}/{y}." + std::string(ext) + "?key=" + key,
                                {}, maxZoom, tileSize, "maptiler", {}};
  };
  if (style == S::maptilerSatellite) return raster("satellite-v2", "jpg", 22, 512);
  // This set ends at zoom 5 and has 256 pixel tiles, where the full satellite set goes to 22 with
  // 512.
  if (style == S::maptilerSatelliteLowres) return raster("satellite-lowres", "jpg", 5, 256);
  if (style == S::maptilerHillshade) return raster("hillshade", "webp", 12, 512);
  // The tile size stands twice, as /256/ in the path and as the 256 in the definition, and the two
  // must change together.
  return TileSourceDefinition{host + "/maps/" + std::string(maptilerMapId(style)) + "/256/{z}/{x}/{y}.png?key=" + key,
                              {}, 22, 256, "maptiler", {}};
}

// Sources that need a key from credentialFor. Each branch looks its key up under the same id that
// it stores in the definition as the provider.
std::optional<TileSourceDefinition> keyedSource(HomeMapStyle style, const TileCatalogueInputs& inputs) {
  const auto& hosts = inputs.hosts;
  if (isThunderforestStyle(style)) {
    const std::string key = keyOf(inputs, "thunderforest");
    if (key.empty()) return std::nullopt;
    return TileSourceDefinition{hosts.thunderforest + "/" + std::string(thunderforestPath(style)) +
                                    "/{z}/{x}/{y}.png?apikey=" + key,
                                {}, 19, 256, "thunderforest", {}};
  }
  if (isTiandituStyle(style)) {
    const std::string key = keyOf(inputs, "tianditu");
    if (key.empty()) return std::nullopt;
    return TileSourceDefinition{hosts.tianditu +
                                    "/img_w/wmts?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=img&STYLE=default"
                                    "&TILEMATRIXSET=w&FORMAT=tiles&TILEMATRIX={z}&TILECOL={x}&TILEROW={y}&tk=" +
                                    key,
                                {"0", "1", "2", "3", "4", "5", "6", "7"}, 18, 256, "tianditu", {}};
  }
  if (isGeovisStyle(style)) {
    const std::string key = keyOf(inputs, "geovisearth");
    if (key.empty()) return std::nullopt;
    // One flag picks both the path and the image format, img with webp or vec with png, so the two
    // cannot get out of step.
    const bool satellite = style == S::geovisSatellite;
    return TileSourceDefinition{hosts.geovis + "/base/v1/" + (satellite ? "img" : "vec") + "/{z}/{x}/{y}?format=" +
                                    (satellite ? "webp" : "png") + "&tmsIds=w&token=" + key,
                                {}, 18, 256, "geovisearth", {}};
  }
  if (isMaptilerStyle(style)) return maptilerSource(style, inputs);
  return std::nullopt;
}

// The shared constant entries that need no key.
std::optional<TileSourceDefinition> fixedSource(HomeMapStyle style, const TileHostSettings& hosts, bool withAmap) {
  switch (style) {
    case S::amapStandard:
      // Without withAmap the Amap styles have no source, which is how tileSourceFor and
      // staticTileSourceFor come to differ.
      if (!withAmap) return std::nullopt;
      return TileSourceDefinition{hosts.amapRoad + "/appmaptile?lang=zh_cn&size=1&scale=1&style=8&x={x}&y={y}&z={z}",
                                  kAmapSubdomains, 18, 256, std::nullopt, {}};
    case S::amapSatellite:
      if (!withAmap) return std::nullopt;
      return TileSourceDefinition{hosts.amapSatellite + "/appmaptile?style=6&x={x}&y={y}&z={z}", kAmapSubdomains, 20,
                                  256, std::nullopt, {}};
    // Tencent and Baidu entries carry a URL function from tile_urls.h beside the template; the
    // other entries leave that field empty.
    case S::tencentStandard:
      return TileSourceDefinition{hosts.tencentRoad, kDigitSubdomains, 18, 256, "tencent_tiles", &tencentRoadTileUrl};
    case S::tencentSatellite:
      return TileSourceDefinition{hosts.tencentSatellite, kDigitSubdomains, 18, 256, "tencent_tiles",
                                  &tencentSatelliteTileUrl};
    case S::baiduStandard:
      return TileSourceDefinition{hosts.baidu + "/onlinelabel/?qt=tile&x={x}&y={y}&z={z}&styles=pl&scaler=1&p=1",
                                  kDigitSubdomains, 19, 256, "baidu_tiles", &baiduTileUrl};
    case S::baiduSatellite:
      return TileSourceDefinition{hosts.baidu + "/starpic/?qt=satepc&u=x={x};y={y};z={z};v=009;type=sate&fm=46",
                                  kDigitSubdomains, 19, 256, "baidu_tiles", &baiduTileUrl};
    case S::ignSatellite:
      return TileSourceDefinition{hosts.ign + "/tms/1.0.0/ORTHOIMAGERY.ORTHOPHOTOS/{z}/{x}/{y}.jpeg", {}, 20, 256, "ign",
                                  {}};
    case S::osm:
      return TileSourceDefinition{hosts.osm + "/{z}/{x}/{y}.png", {}, 19, 256, std::nullopt, {}};
    default: return std::nullopt;
  }
}

std::string stripHost(std::string_view value) {
  std::string host(value);
  for (std::string_view scheme : {"https://", "http://"}) {
    if (host.rfind(scheme, 0) == 0) {
      host.erase(0, scheme.size());
      break;
    }
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since it would match at each position.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string officialTemplate(std::string_view letter, std::string_view language, const TileHostSettings& hosts) {
  return hosts.googleOfficial + "/vt/lyrs=" + std::string(letter) + "&hl=" + std::string(language) +
         "&gl=CN&x={x}&y={y}&z={z}&s=Galile&scale=2";
}

}  // namespace

// Turns a mirror setting into a URL template. The setting may be a bare host, a host with scheme,
// or a whole template; the x, y and z placeholders stay in the result for a later expansion.
std::string googleMirrorTileUrl(std::string_view letter, std::string_view mirror, std::string_view language,
                                const TileHostSettings& hosts) {
  // No mirror given: the built-in default, which may itself be a template.
  const std::string value(stripHost(mirror).empty() ? std::string_view(hosts.googleDefaultMirror) : mirror);
  // A template needs all of {x}, {y} and {z}, or {q} alone. A value with just some of the three is
  // treated as a host.
  const bool fullTemplate = (value.find("{x}") != std::string::npos && value.find("{y}") != std::string::npos &&
                             value.find("{z}") != std::string::npos) ||
                            value.find("{q}") != std::string::npos;
  // A full template is used as written, scheme included, with only layer and language filled in
  // under either of their two names. If it has no scheme, withHost later drops it.
  if (fullTemplate) {
    std::string url = value;
    replaceAll(url, "{layer}", letter);
    replaceAll(url, "{lyrs}", letter);
    replaceAll(url, "{locale}", language);
    replaceAll(url, "{hl}", language);
    return url;
  }
  std::string host = stripHost(value);
  if (host.empty()) host = stripHost(hosts.googleDefaultMirror);
  return "https://" + host + "/maps/vt?lyrs=" + std::string(letter) + "&hl=" + std::string(language) +
         "&gl=CN&src=app&x={x}&y={y}&z={z}&s=Galile&scale=2";
}

// Serves the styles as well as the separate label and imagery layers. Both URL forms built here
// ask for scale=2, which goes with the tile size of 512. An empty language becomes "en", so that
// hl always has a value.
TileSourceDefinition googleTileSource(std::string_view letter, const TileCatalogueInputs& inputs) {
  const std::string language = inputs.language.empty() ? std::string("en") : inputs.language;
  if (inputs.googleTileHost == GoogleTileHost::official) {
    std::string url = officialTemplate(letter, language, inputs.hosts);
    // The official host setting may or may not contain {s}; the digit subdomains are given only if
    // there is a place to put them.
    const bool hasSubdomain = url.find("{s}") != std::string::npos;
    return TileSourceDefinition{std::move(url), hasSubdomain ? kDigitSubdomains : std::vector<std::string>{}, 22, 512,
                                "google_china_tiles", {}};
  }
  return TileSourceDefinition{googleMirrorTileUrl(letter, inputs.googleChinaTileHost, language, inputs.hosts),
                              {}, 22, 512, "google_china_tiles", {}};
}

TileSourceDefinition googleLabelsTileSource(const TileCatalogueInputs& inputs) { return googleTileSource("h", inputs); }
TileSourceDefinition googleImageryTileSource(const TileCatalogueInputs& inputs) { return googleTileSource("s", inputs); }

// Starts from the default settings and clears the listed hosts. tiandituDomain and makerWebAddress
// stay, so tileUserAgentFor still works with the result. A Google mirror given in the inputs also
// still yields a source, as it does not come from these settings.
TileHostSettings withoutTileHosts() {
  TileHostSettings hosts;
  // A host setting added later must be listed here too, or its default would remain.
  for (std::string* host : {&hosts.amapRoad, &hosts.amapSatellite, &hosts.tencentRoad, &hosts.tencentSatellite,
                            &hosts.baidu, &hosts.googleOfficial, &hosts.googleDefaultMirror, &hosts.ign, &hosts.esri,
                            &hosts.maptiler, &hosts.osm, &hosts.thunderforest, &hosts.tianditu, &hosts.geovis}) {
    host->clear();
  }
  return hosts;
}

bool namesTileHost(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://"}) {
    if (url.substr(0, scheme.size()) == scheme) return url.size() > scheme.size() && url[scheme.size()] != '/';
  }
  return false;
}

namespace {

std::optional<TileSourceDefinition> withHost(std::optional<TileSourceDefinition> source) {
  if (source && !namesTileHost(source->urlTemplate)) return std::nullopt;
  return source;
}

// Chooses the builder by provider group. What no group claims goes to fixedSource without Amap,
// which gives none for a style it does not list.
std::optional<TileSourceDefinition> catalogueSource(HomeMapStyle style, const TileCatalogueInputs& inputs) {
  if (isGoogleStyle(style)) return googleTileSource(googleLetter(style), inputs);
  if (isThunderforestStyle(style) || isTiandituStyle(style) || isGeovisStyle(style) || isMaptilerStyle(style)) {
    return keyedSource(style, inputs);
  }
  if (isEsriStyle(style)) {
    // This service takes the row before the column, so {y} stands before {x}, unlike in the other
    // path templates here.
    return TileSourceDefinition{inputs.hosts.esri + "/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}",
                                {}, 19, 256, "esri_world_imagery", {}};
  }
  return fixedSource(style, inputs.hosts, false);
}

}  // namespace

std::optional<TileSourceDefinition> tileSourceFor(HomeMapStyle style, const TileCatalogueInputs& inputs) {
  return withHost(catalogueSource(style, inputs));
}

std::optional<TileSourceDefinition> staticTileSourceFor(HomeMapStyle style, const TileCatalogueInputs& inputs) {
  if (auto source = tileSourceFor(style, inputs)) return source;
  // Reached when the first lookup gave none. The second differs from it only for the Amap styles;
  // a style without its key still gets none, because fixedSource does not list it.
  return withHost(fixedSource(style, inputs.hosts, true));
}

std::optional<BaseLayerSpec> baseLayerSpecFor(HomeMapStyle style, const TileCatalogueInputs& inputs) {
  auto source = staticTileSourceFor(style, inputs);
  if (!source) return std::nullopt;
  return BaseLayerSpec{std::move(*source), std::string(styleId(style)), !isChinaProviderStyle(style)};
}

std::vector<HomeMapStyle> availableMapStyles(const TileCatalogueInputs& inputs) {
  std::vector<HomeMapStyle> styles;
  for (HomeMapStyle style : allHomeMapStyles()) {
    const auto layer = baseLayerSpecFor(style, inputs);
    // A style must have a source and also be allowed offline, so styles of the China providers are
    // left out even where a source exists.
    if (layer && layer->offlineAllowed) styles.push_back(style);
  }
  return styles;
}

// Looks for the Google satellite style that suits the camera position; an unknown position counts
// as outside China. If the wanted style is not in the list, the first entry is returned, whatever
// its type, so the result is none only for an empty list.
std::optional<HomeMapStyle> defaultSatelliteStyle(const std::vector<HomeMapStyle>& styles,
                                                  const std::optional<common::GeoPoint>& cameraTarget) {
  if (styles.empty()) return std::nullopt;
  const HomeMapStyle wanted =
      cameraTarget && common::isInChina(*cameraTarget) ? S::googleSatellite : S::googleOfficialSatellite;
  for (HomeMapStyle style : styles) {
    if (style == wanted) return style;
  }
  return styles.front();
}

// The first non-empty setting wins: the user's China tiles, then the detected mirror, then the
// user's general mirror. The result may be empty, and googleMirrorTileUrl then falls back to the
// default mirror.
std::string googleChinaTileHost(std::string_view userChinaTiles, std::string_view detectedMirror,
                                std::string_view userTileMirror) {
  if (!userChinaTiles.empty()) return std::string(userChinaTiles);
  if (!detectedMirror.empty()) return std::string(detectedMirror);
  return std::string(userTileMirror);
}

// Builds the address of one sample tile from the same template as real tiles, so the probe tests
// the form of URL that the map will request.
std::string googleMirrorProbeUrl(std::string_view mirror, const TileHostSettings& hosts) {
  TileSourceDefinition probe{googleMirrorTileUrl("m", mirror, "en", hosts), {}, 22, 512, std::nullopt, {}};
  std::string url = expandTileUrl(probe, 0, 0, 1);
  // The probe has no subdomains to choose from, so a {s} left in the URL becomes 0.
  replaceAll(url, "{s}", "0");
  return url;
}

std::string googleOfficialProbeUrl(const TileHostSettings& hosts) {
  TileSourceDefinition probe{officialTemplate("m", "en", hosts), {}, 22, 512, std::nullopt, {}};
  std::string url = expandTileUrl(probe, 0, 0, 1);
  replaceAll(url, "{s}", "0");
  return url;
}

std::optional<std::string> styleHostDomain(HomeMapStyle style, const TileCatalogueInputs& inputs) {
  const auto source = staticTileSourceFor(style, inputs);
  if (!source) return std::nullopt;
  // The template is expanded first, as placeholders may stand in the host part. Going through
  // staticTileSourceFor means that a style without its key or host has no domain.
  return siteDomainOf(expandTileUrl(*source, 0, 0, 1));
}

std::string tileUserAgentFor(std::string_view uri, const TileHostSettings& hosts) {
  const auto scheme = uri.find("://");
  std::string_view host = scheme == std::string_view::npos ? uri : uri.substr(scheme + 3);
  host = host.substr(0, host.find_first_of(":/?#"));
  const std::string_view domain = hosts.tiandituDomain;
  // Matches the domain itself or a name under it. The dot check keeps out names that merely end
  // alike: for "maps.test", "t0.maps.test" matches and "mymaps.test" does not.
  const bool tianditu =
      host == domain || (host.size() > domain.size() && host.substr(host.size() - domain.size()) == domain &&
                         host[host.size() - domain.size() - 1] == '.');
  if (tianditu) {
    return "Mozilla/5.0 (Macintosh; Intel Mac OS X 12_3_1) AppleWebKit/537.36 (KHTML, like Gecko) "
           "Chrome/100.0.4896.127 Safari/537.36";
  }
  return "OrvaneViviz/1.2.1 (map tiles; " + hosts.makerWebAddress + ")";
}

}  // namespace orvane::map
