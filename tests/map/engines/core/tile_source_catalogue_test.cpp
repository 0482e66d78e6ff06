/*
 * Checks the way from a map style to the URL of one tile. A style has a stable id, a datum and a
 * map type; TileCatalogueInputs adds keys, hosts, language and the Google host choice, and
 * together they decide whether the style has a source at all. A source is then a template that
 * expandTileUrl fills with column, row and zoom, including providers that number their rows
 * differently. Further tests cover the style lists built on these sources, user agents, display
 * names and the parsing of tile names and keys. Each test that needs inputs builds its own, so
 * none depends on another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "map/engines/core/home_map_style.h"
#include "map/engines/core/style_display_name.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/core/tile_utilities.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;
using common::HomeMapTileCoordinateSystem;

// The keys move into the lambda, so the inputs own them and the caller's map may go. An unknown id
// gives an empty string rather than an error.
TileCatalogueInputs inputsWithKeys(std::map<std::string, std::string> keys) {
  TileCatalogueInputs inputs;
  inputs.credentialFor = [keys = std::move(keys)](std::string_view id) {
    const auto it = keys.find(std::string(id));
    return it == keys.end() ? std::string() : it->second;
  };
  return inputs;
}

TEST(HomeMapStyleTest, IdsRoundTripInStoredOrder) {
  // The count is fixed here on purpose of the check: adding or removing a style has to change it
  // too.
  ASSERT_EQ(allHomeMapStyles().size(), 47u);
  for (int i = 0; i < kHomeMapStyleCount; ++i) {
    const auto style = allHomeMapStyles()[static_cast<std::size_t>(i)];
    // A style's numeric value is its position in the list, so the enum and the list must be
    // changed together. The sorted check on the available styles further down compares these same
    // values.
    EXPECT_EQ(static_cast<int>(style), i);
    EXPECT_EQ(homeMapStyleFromId(styleId(style)), style);
  }
  EXPECT_EQ(styleId(S::amapStandard), "amapStandard");
  EXPECT_EQ(styleId(S::geovisSatellite), "geovisSatellite");
  EXPECT_EQ(homeMapStyleFromId("AmapStandard"), std::nullopt);
}

TEST(HomeMapStyleTest, DatumFamilyAndMapTypeOfStyles) {
  // The datum decides which shift a tile layer needs against WGS coordinates, and it goes by
  // provider here: gcj for AMap, Tencent and Google, bd09 for Baidu, wgs for the rest. The map
  // type cannot be read off the name: the dark transport style counts as terrain, while the atlas
  // of the same provider is standard.
  struct Case {
    S style;
    HomeMapTileCoordinateSystem datum;
    HomeMapType type;
  };
  const Case cases[] = {
      {S::amapSatellite, HomeMapTileCoordinateSystem::gcj, HomeMapType::satellite},
      {S::amapHybrid, HomeMapTileCoordinateSystem::gcj, HomeMapType::hybrid},
      {S::tencentStandard, HomeMapTileCoordinateSystem::gcj, HomeMapType::standard},
      {S::baiduSatellite, HomeMapTileCoordinateSystem::bd09, HomeMapType::satellite},
      {S::googleOfficialTerrain, HomeMapTileCoordinateSystem::gcj, HomeMapType::terrain},
      {S::mapboxStandard, HomeMapTileCoordinateSystem::wgs, HomeMapType::standard},
      {S::maptilerBackdrop, HomeMapTileCoordinateSystem::wgs, HomeMapType::standard},
      {S::maptilerHillshade, HomeMapTileCoordinateSystem::wgs, HomeMapType::terrain},
      {S::thunderforestTransportDark, HomeMapTileCoordinateSystem::wgs, HomeMapType::terrain},
      {S::thunderforestSpinalMap, HomeMapTileCoordinateSystem::wgs, HomeMapType::terrain},
      {S::thunderforestAtlas, HomeMapTileCoordinateSystem::wgs, HomeMapType::standard},
      {S::windyOutdoors, HomeMapTileCoordinateSystem::wgs, HomeMapType::standard},
      {S::tiandituSatellite, HomeMapTileCoordinateSystem::wgs, HomeMapType::satellite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(styleId(c.style)));
    EXPECT_EQ(styleCoordinateSystem(c.style), c.datum);
    EXPECT_EQ(homeMapTypeForStyle(c.style), c.type);
  }
  EXPECT_TRUE(isChinaProviderStyle(S::amapHybrid));
  // The brand alone does not decide this: AMap's hybrid style counts as a China provider style and
  // its satellite style does not.
  EXPECT_FALSE(isChinaProviderStyle(S::amapSatellite));
  EXPECT_TRUE(isChinaProviderStyle(S::baiduSatellite));
  EXPECT_EQ(tileProviderKey(S::maptilerOcean), "maptiler");
  // The provider key need not be the prefix of the style's id, so it must be looked up and not cut
  // from the name.
  EXPECT_EQ(tileProviderKey(S::geovisStandard), "geovisearth");
  EXPECT_EQ(tileProviderKey(S::esriWorldImagery), std::nullopt);
  EXPECT_EQ(homeMapTypeFromName("hybrid"), HomeMapType::hybrid);
  EXPECT_EQ(homeMapTypeFromName("roads"), std::nullopt);
}

TEST(TileSourceCatalogueTest, KeyedStylesNeedTheirKey) {
  const TileCatalogueInputs none;
  for (S style : {S::thunderforestCycle, S::tiandituSatellite, S::geovisSatellite, S::maptilerStreets}) {
    EXPECT_EQ(tileSourceFor(style, none), std::nullopt) << styleId(style);
  }
  const auto keyed = inputsWithKeys({{"maptiler", "K1"}, {"thunderforest", "T1"}});
  const auto streets = tileSourceFor(S::maptilerStreets, keyed);
  ASSERT_TRUE(streets);
  // The arguments are column, row, zoom, but this path puts the zoom first: 3, 4, 5 becomes 5/3/4.
  EXPECT_EQ(expandTileUrl(*streets, 3, 4, 5), "https://api.maptiler.com/maps/streets-v2/256/5/3/4.png?key=K1");
  const auto hill = tileSourceFor(S::maptilerHillshade, keyed);
  ASSERT_TRUE(hill);
  // Tile size and maximum zoom belong to the source, not to the provider's defaults in the caller.
  EXPECT_EQ(hill->tileSize, 512);
  EXPECT_EQ(hill->maxZoom, 12);
  EXPECT_EQ(expandTileUrl(*hill, 1, 2, 3), "https://api.maptiler.com/tiles/hillshade/3/1/2.webp?key=K1");
  const auto dark = tileSourceFor(S::thunderforestTransportDark, keyed);
  ASSERT_TRUE(dark);
  EXPECT_EQ(expandTileUrl(*dark, 1, 2, 3), "https://tile.thunderforest.com/transport-dark/3/1/2.png?apikey=T1");

  // A key not only gives a source but also brings the style into the offered list, exactly once.
  const auto withoutKeys = availableMapStyles(none);
  const auto withKeys = availableMapStyles(keyed);
  EXPECT_EQ(std::count(withoutKeys.begin(), withoutKeys.end(), S::maptilerStreets), 0);
  EXPECT_EQ(std::count(withKeys.begin(), withKeys.end(), S::maptilerStreets), 1);
}

TEST(TileSourceCatalogueTest, StylesWithoutSourceAndOfflineList) {
  const TileCatalogueInputs inputs;
  for (S style : {S::amapHybrid, S::windyOutdoors, S::mapboxStandard, S::mapboxSatellite, S::mapboxTerrain}) {
    EXPECT_EQ(tileSourceFor(style, inputs), std::nullopt) << styleId(style);
  }
  // The two lookups differ: amapHybrid has no source in either, while amapStandard has a static
  // one that tileSourceFor withholds with these inputs.
  EXPECT_EQ(staticTileSourceFor(S::amapHybrid, inputs), std::nullopt);
  EXPECT_EQ(tileSourceFor(S::amapStandard, inputs), std::nullopt);
  ASSERT_TRUE(staticTileSourceFor(S::amapStandard, inputs));

  const auto offline = availableMapStyles(inputs);
  // Having a source is not enough to be listed here: tencentSatellite gets a layer below, yet it
  // is left out, in line with that layer's offlineAllowed being false.
  for (S style : {S::amapStandard, S::amapHybrid, S::tencentStandard, S::tencentSatellite, S::baiduStandard,
                  S::baiduSatellite}) {
    EXPECT_EQ(std::count(offline.begin(), offline.end(), style), 0) << styleId(style);
  }
  EXPECT_EQ(std::count(offline.begin(), offline.end(), S::amapSatellite), 1);
  EXPECT_TRUE(std::is_sorted(offline.begin(), offline.end()));
  const auto layer = baseLayerSpecFor(S::tencentSatellite, inputs);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->layerKey, "tencentSatellite");
  EXPECT_FALSE(layer->offlineAllowed);
}

TEST(TileSourceCatalogueTest, StylesWithoutAHostHaveNoSource) {
  // The MapTiler key is supplied so that, for those styles, a missing key cannot be the reason for
  // finding no source.
  TileCatalogueInputs inputs = inputsWithKeys({{"maptiler", "K"}});
  inputs.hosts = withoutTileHosts();
  for (S style : allHomeMapStyles()) {
    EXPECT_EQ(staticTileSourceFor(style, inputs), std::nullopt) << styleId(style);
  }
  // Choosing the China host does not help while no mirror address is set.
  inputs.googleTileHost = GoogleTileHost::china;
  EXPECT_EQ(tileSourceFor(S::googleSatellite, inputs), std::nullopt) << "no mirror either";
  // A host must stand between the scheme and the next slash. An IP address with a port will do; a
  // bare path or three slashes in a row will not.
  EXPECT_TRUE(namesTileHost("http://127.0.0.1:8080/t"));
  EXPECT_FALSE(namesTileHost("/vt/lyrs=m"));
  EXPECT_FALSE(namesTileHost("https:///maps"));
}

TEST(TileUrlsTest, TemplateExpansionAndSubdomains) {
  const TileSourceDefinition amap{"https://webrd{s}.host/t?x={x}&y={y}&z={z}&q={q}", {"01", "02", "03", "04"}, 18,
                                  256, std::nullopt, {}};
  // The subdomain is entry (3 + 2) mod 4 = 1 of the list, "02". The quadkey takes one digit per
  // zoom level, column bit plus twice the row bit: column 3 is 11 and row 2 is 10 in binary, so
  // the digits are 1 + 2 = 3 and 1 + 0 = 1.
  EXPECT_EQ(expandTileUrl(amap, 3, 2, 2), "https://webrd02.host/t?x=3&y=2&z=2&q=31");
  // A negative sum still picks an existing subdomain: (-7 + 2) mod 4 = 3.
  EXPECT_EQ(expandTileUrl(amap, -7, 2, 2).substr(0, 20), "https://webrd04.host");
  // A subdomain passed in replaces the computed one, whether or not the list has it.
  EXPECT_EQ(expandTileUrl(amap, 3, 2, 2, std::string("09")), "https://webrd09.host/t?x=3&y=2&z=2&q=31");
  const TileSourceDefinition mirror{"https://m{s}.host/{z}/{x}/{y}", {}, 22, 512, std::nullopt, {}};
  // Without a subdomain list the {s} placeholder stays in the text.
  EXPECT_EQ(expandTileUrl(mirror, 1, 2, 3), "https://m{s}.host/3/1/2");
  // Zoom 0 has a single tile and no digits, so its key is empty.
  EXPECT_EQ(tileQuadKey(0, 0, 0), "");
  EXPECT_EQ(tileQuadKey(3, 5, 3), "213");
}

TEST(TileUrlsTest, ProvidersWithTheirOwnNumbering) {
  const TileCatalogueInputs inputs;
  const auto road = tileSourceFor(S::tencentStandard, inputs);
  ASSERT_TRUE(road);
  // Tencent counts rows from the bottom: at zoom 1, row 0 becomes 2 - 1 - 0 = 1. The host number
  // still comes from the row before the flip.
  EXPECT_EQ(expandTileUrl(*road, 0, 0, 1), "https://rt0.map.gtimg.com/tile?z=1&x=0&y=1&styleid=3&version=297");
  const auto sat = tileSourceFor(S::tencentSatellite, inputs);
  ASSERT_TRUE(sat);
  // Row 3 at zoom 5 flips to 31 - 3 = 28. The two folders are column and row divided by 16 without
  // remainder, 20 / 16 = 1 and 28 / 16 = 1.
  EXPECT_EQ(expandTileUrl(*sat, 20, 3, 5), "https://p3.map.gtimg.com/sateTiles/5/1/1/20_28.jpg?version=270");
  const auto baidu = tileSourceFor(S::baiduStandard, inputs);
  ASSERT_TRUE(baidu);
  // Baidu's rows run upwards from an origin in the middle of the grid, so they may be negative.
  // The column stays 5 and row 2 becomes -1 - 2 = -3, without the zoom entering the flip.
  EXPECT_EQ(expandTileUrl(*baidu, 5, 2, 4),
            "https://maponline3.bdimg.com/onlinelabel/?qt=tile&x=5&y=-3&z=4&styles=pl&scaler=1&p=1");
}

TEST(TileSourceCatalogueTest, GoogleOfficialAndMirrorHosts) {
  TileCatalogueInputs inputs;
  inputs.language = "de";
  const auto official = tileSourceFor(S::googleOfficialSatellite, inputs);
  ASSERT_TRUE(official);
  EXPECT_EQ(official->subdomains.size(), 4u);
  EXPECT_EQ(official->tileSize, 512);
  EXPECT_EQ(expandTileUrl(*official, 1, 0, 1),
            "https://mt1.google.com/vt/lyrs=y&hl=de&gl=CN&x=1&y=0&z=1&s=Galile&scale=2");

  inputs.googleTileHost = GoogleTileHost::china;
  // A plain address gets the path appended, and its closing slash must not double. An address with
  // placeholders, as below, is used as the whole template instead, with {lyrs} and {hl} filled
  // from style and language.
  inputs.googleChinaTileHost = "https://mirror.example/";
  const auto mirror = tileSourceFor(S::googleTerrain, inputs);
  ASSERT_TRUE(mirror);
  EXPECT_TRUE(mirror->subdomains.empty());
  EXPECT_EQ(expandTileUrl(*mirror, 1, 2, 3),
            "https://mirror.example/maps/vt?lyrs=p&hl=de&gl=CN&src=app&x=1&y=2&z=3&s=Galile&scale=2");
  inputs.googleChinaTileHost = "https://t{s}.own/{lyrs}/{hl}/{z}/{x}/{y}";
  EXPECT_EQ(expandTileUrl(*tileSourceFor(S::googleStandard, inputs), 1, 2, 3), "https://t{s}.own/m/de/3/1/2");
  // The probe needs a URL that can be fetched, so here {s} becomes 0, unlike in the expansion
  // above, and language and tile are fixed values that do not follow the inputs.
  EXPECT_EQ(googleMirrorProbeUrl("https://t{s}.own/{lyrs}/{hl}/{z}/{x}/{y}", inputs.hosts), "https://t0.own/m/en/1/0/0");
  // The first address that is not empty wins, in argument order.
  EXPECT_EQ(googleChinaTileHost("", "", "user"), "user");
  EXPECT_EQ(googleChinaTileHost("", "found", "user"), "found");
  EXPECT_EQ(googleChinaTileHost("own", "found", "user"), "own");
}

TEST(TileSourceCatalogueTest, DefaultSatelliteStyleFollowsTheCamera) {
  // AMap comes first in the list but is not picked for either camera. A point in Beijing selects
  // googleSatellite and one in Paris googleOfficialSatellite.
  const std::vector<S> both{S::amapSatellite, S::googleSatellite, S::googleOfficialSatellite};
  EXPECT_EQ(defaultSatelliteStyle(both, common::GeoPoint{39.9, 116.4}), S::googleSatellite);
  EXPECT_EQ(defaultSatelliteStyle(both, common::GeoPoint{48.8, 2.3}), S::googleOfficialSatellite);
  // With no satellite style on offer the result is a style from the list, and nothing only when
  // the list is empty.
  EXPECT_EQ(defaultSatelliteStyle({S::osm}, std::nullopt), S::osm);
  EXPECT_EQ(defaultSatelliteStyle({}, std::nullopt), std::nullopt);
}

TEST(TileUrlsTest, HostDomainsAndUserAgents) {
  const TileCatalogueInputs inputs;
  EXPECT_EQ(styleHostDomain(S::osm, inputs), "openstreetmap.org");
  // The domain is known although tileSourceFor gives no source for this style with default inputs.
  EXPECT_EQ(styleHostDomain(S::amapStandard, inputs), "autonavi.com");
  EXPECT_EQ(styleHostDomain(S::amapHybrid, inputs), std::nullopt);
  // gov.cn is a two-part suffix, so three labels are kept; two would name no site.
  EXPECT_EQ(siteDomainOf("https://t3.tianditu.gov.cn/img"), "tianditu.gov.cn");
  EXPECT_EQ(siteDomainOf("not a url"), std::nullopt);
  EXPECT_NE(tileUserAgentFor("https://t0.tianditu.gov.cn/x", inputs.hosts).find("Mozilla/5.0"), std::string::npos);
  EXPECT_NE(tileUserAgentFor("https://tianditu.gov.cn/x", inputs.hosts).find("Mozilla/5.0"), std::string::npos);
  // The match needs a dot or the start of the host before the domain, so a name that merely ends
  // in the same letters gets the application's own user agent.
  EXPECT_EQ(tileUserAgentFor("https://faketianditu.gov.cn/x", inputs.hosts).rfind("OrvaneViviz/1.2.1 (map tiles; ", 0),
            0u);
  // An underscore in the language becomes a hyphen and a space becomes an underscore.
  EXPECT_EQ(googleLabelsLayerId("zh_Hant TW"), "googleLabels_zh-Hant_TW");
  EXPECT_EQ(googleLabelsLayerId(""), "googleLabels_en");
}

TEST(StyleDisplayNameTest, BrandAndWordJoining) {
  // Unknown keys come back as they are, so a wrong message key would show up in the expected text.
  const StyleLabelMessages messages = [](std::string_view key) -> std::string {
    if (key == "text_google") return "Google";
    if (key == "text_amap") return "高德";
    if (key == "text_satellite") return "卫星";
    if (key == "hmprefs_style_standard") return "Standard";
    if (key == "mstyle_transport_dark") return "Transport Dark";
    return std::string(key);
  };
  // A space goes between the parts when one of them is Latin text; two Chinese parts are joined
  // directly, as in the next check.
  EXPECT_EQ(styleDisplayName(messages, S::googleSatellite), "Google 卫星");
  EXPECT_EQ(styleDisplayName(messages, S::amapHybrid), "高德卫星");
  EXPECT_EQ(styleDisplayName(messages, S::amapStandard), "高德 Standard");
  EXPECT_EQ(styleDisplayName(messages, S::osm), "OpenStreetMap");
  EXPECT_EQ(styleDisplayName(messages, S::thunderforestTransportDark), "Thunderforest Transport Dark");
  EXPECT_EQ(styleDisplayName(messages, S::thunderforestCycle), "Thunderforest OpenCycleMap");
  EXPECT_EQ(maptilerStyleLabel(messages, S::osm), std::nullopt);
  EXPECT_EQ(joinLabelParts("", "卫星"), "卫星");
  EXPECT_EQ(joinLabelParts("Google", ""), "Google");
}

TEST(TileUtilitiesTest, ElevationNamesPackKeysAndCorners) {
  // South and west are negative. The widths are fixed at two digits for latitude and three for
  // longitude, so the short form below is refused.
  EXPECT_EQ(parseHgtTileName("S05W071"), (std::pair{-5, -71}));
  EXPECT_EQ(parseHgtTileName("N5E71"), std::nullopt);
  EXPECT_EQ(parseHgtTileName("X05E071"), std::nullopt);
  // The ten characters are two decimal digits of zoom, then four hexadecimal digits each for
  // column and row: 12, 00ff = 255, 00a1 = 161.
  EXPECT_EQ(parseTileKey("1200ff00a1"), (common::TileKey{255, 161, 12}));
  EXPECT_EQ(parseTileKey("x200ff00a1"), std::nullopt);
  EXPECT_EQ(parseTileKey("1200ff00a"), std::nullopt);
  // The corner is the north-west one. For the single tile of zoom 0 that is the northern limit of
  // Web Mercator, and for tile 1, 1 at zoom 1 it is the middle of the map.
  const auto [lat, lon] = tileCornerLatLng(0, 0, 0);
  EXPECT_NEAR(lat, 85.0511287798, 1e-9);
  EXPECT_DOUBLE_EQ(lon, -180.0);
  EXPECT_NEAR(tileCornerLatLng(1, 1, 1).first, 0.0, 1e-12);
}

}  // namespace
}  // namespace orvane::map
