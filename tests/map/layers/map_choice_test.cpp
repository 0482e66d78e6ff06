/*
 * Checks how a requested map style, engine and type become ones that can be drawn, and what of
 * that reaches the preferences store. The first tests pass hand-built rules to effectiveTileStyle,
 * effectiveMapEngine and rasterStyleChoices, or plain arguments to isMapTypeSelected, and look
 * only at the result. The MapChoiceStoreTest cases set the shared choices, run reconcileMapChoice,
 * a setter or restoreHomeMapChoices, and compare the values in memory with the stored texts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layers_fixture.h"
#include "map/state/home_map_camera.h"
#include "map/surface/map_source_rules.h"
#include "map/surface/ports.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;
using P = HomeMapProvider;

// Provider flags from a set of ids that are on; keys usable for the given ids.
MapSourceAvailability availability(std::set<std::string> flagsOn, std::set<std::string> keys = {}) {
  // Both sets are captured by value, so the returned rules stay usable after the arguments are
  // gone. A std::set<std::string> with the default comparison cannot be searched by string_view,
  // hence the conversion.
  return {.providerEnabled = [flagsOn](std::string_view id) { return flagsOn.contains(std::string(id)); },
          .providerKeyUsable = [keys](std::string_view id) { return keys.contains(std::string(id)); }};
}

// Sources that need a key, such as thunderforest, are not in this set: with all these flags on and
// no key, thunderforestCycle on the raster engine still gives amapStandard.
const std::set<std::string> kAllFlags{"tencent_tiles", "baidu_tiles",        "amap_tiles", "google_china_tiles",
                                      "google_official_tiles", "esri_world_imagery", "ign"};

TEST(EffectiveTileStyleTest, ReplacesWhatCannotBeDrawn) {
  struct Case {
    S requested;
    P engine;
    std::set<std::string> flags;
    std::set<std::string> keys;
    S expected;
  };
  // The last resort depends on the engine: with no flags, esriWorldImagery ends at osm on raster,
  // where amapStandard needs amap_tiles, but at amapStandard on google, where it does not. A key
  // counts only for its own provider, so the thunderforest key does not help maptilerTopo.
  const Case cases[] = {
      {S::windyOutdoors, P::google, kAllFlags, {}, S::osm},
      {S::amapSatellite, P::google, kAllFlags, {}, S::amapHybrid},
      {S::amapStandard, P::google, kAllFlags, {}, S::amapStandard},
      // A switched-off Chinese provider falls back to the open map, not to AMap.
      {S::tencentSatellite, P::google, {}, {}, S::osm},
      {S::baiduStandard, P::google, {"tencent_tiles"}, {}, S::osm},
      {S::tencentStandard, P::google, {"tencent_tiles"}, {}, S::tencentStandard},
      // AMap tiles are checked only on the raster engine.
      {S::amapHybrid, P::raster, {}, {}, S::osm},
      {S::amapHybrid, P::google, {}, {}, S::amapHybrid},
      {S::thunderforestCycle, P::raster, kAllFlags, {}, S::amapStandard},
      {S::thunderforestCycle, P::raster, kAllFlags, {"thunderforest"}, S::thunderforestCycle},
      {S::maptilerTopo, P::raster, kAllFlags, {"thunderforest"}, S::amapStandard},
      // With AMap's tiles off too, the raster map falls back to the open map.
      {S::googleSatellite, P::raster, {}, {}, S::osm},
      {S::googleSatellite, P::raster, {"amap_tiles"}, {}, S::amapStandard},
      {S::googleSatellite, P::raster, {"google_official_tiles"}, {}, S::googleSatellite},
      {S::esriWorldImagery, P::raster, {}, {}, S::osm},
      {S::esriWorldImagery, P::google, {}, {}, S::amapStandard},
      {S::ignSatellite, P::raster, {"ign"}, {}, S::ignSatellite},
      {S::mapboxSatellite, P::raster, kAllFlags, {}, S::amapStandard},
      {S::osm, P::raster, {}, {}, S::osm},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(effectiveTileStyle(c.requested, c.engine, availability(c.flags, c.keys)), c.expected)
        << styleId(c.requested) << " on " << homeMapProviderName(c.engine);
  }
}

TEST(EffectiveTileStyleTest, AStyleTheUserDidNotKeepGivesTheDefault) {
  MapSourceAvailability kept = availability(kAllFlags);
  // The flags stay fully on, so the replacement of googleTerrain can come only from this filter;
  // googleStandard passes it and is kept.
  kept.styleOffered = [](S style) { return style != S::googleTerrain; };
  EXPECT_EQ(effectiveTileStyle(S::googleTerrain, P::raster, kept), S::amapStandard);
  EXPECT_EQ(effectiveTileStyle(S::googleStandard, P::raster, kept), S::googleStandard);
}

TEST(EffectiveMapEngineTest, AvoidsEnginesThisPlatformCannotShowOrThatFailedBefore) {
  struct Case {
    P requested;
    std::set<P> unsafe;
    P expected;
  };
  // An engine the platform lacks is replaced first, and the replacement is checked too: amap
  // becomes raster, and with raster unsafe that becomes google. With both raster and google unsafe
  // the result is google, so an engine always comes out.
  const Case cases[] = {
      {P::amap, {}, P::raster},
      {P::mapbox, {}, P::raster},
      {P::apple, {}, P::google},
      {P::windy, {}, P::windy},
      {P::raster, {P::raster}, P::google},
      {P::google, {P::google}, P::raster},
      {P::amap, {P::raster}, P::google},
      {P::raster, {P::raster, P::google}, P::google},
  };
  for (const Case& c : cases) {
    MapSourceAvailability rules;
    rules.unsafeEngines = c.unsafe;
    EXPECT_EQ(effectiveMapEngine(c.requested, rules), c.expected) << homeMapProviderName(c.requested);
  }
}

TEST(RasterStyleChoicesTest, FollowsTheProviderFlagsAndKeys) {
  EXPECT_EQ(rasterStyleChoices(availability({})), std::vector<S>{S::osm});
  // The tianditu id is given as a key and not as a flag, which is enough to list its style.
  // Comparing whole vectors also fixes the order, with osm first.
  const std::vector<S> amapAndKeyed = rasterStyleChoices(availability({"amap_tiles"}, {"tianditu"}));
  EXPECT_EQ(amapAndKeyed, (std::vector<S>{S::osm, S::amapStandard, S::amapHybrid, S::tiandituSatellite}));
  MapSourceAvailability onlyHybrid = availability({"amap_tiles"});
  onlyHybrid.styleOffered = [](S style) { return style != S::amapStandard; };
  EXPECT_EQ(rasterStyleChoices(onlyHybrid), (std::vector<S>{S::osm, S::amapHybrid}));
}

TEST(MapTypeSelectionTest, NormalisesTheCurrentTypePerProvider) {
  using T = HomeMapType;
  struct Case {
    P provider;
    T current;
    std::optional<S> substitute;
    T row;
    bool selected;
  };
  // The current type is mapped per provider before it is compared with the row: hybrid counts as
  // satellite on google, and terrain as standard on apple but not on google. A substitute style
  // clears the satellite row on google, while mapbox ignores it.
  const Case cases[] = {
      {P::google, T::hybrid, std::nullopt, T::satellite, true},
      {P::google, T::satellite, S::osm, T::satellite, false},
      {P::mapbox, T::satellite, S::osm, T::satellite, true},
      {P::apple, T::terrain, std::nullopt, T::standard, true},
      {P::google, T::terrain, std::nullopt, T::standard, false},
      {P::mapbox, T::terrain, std::nullopt, T::terrain, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isMapTypeSelected(c.provider, c.current, c.substitute, c.row), c.selected)
        << homeMapProviderName(c.provider) << " " << homeMapTypeName(c.current) << " row " << homeMapTypeName(c.row);
  }
}

// The choices and the store are reached through global accessors, so without a reset on both sides
// a value left by one test would be seen by the next.
class MapChoiceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::resetMapLayerState(); }
  void TearDown() override { testing::resetMapLayerState(); }
  std::optional<std::string> stored(const char* key) const {
    return platform::Preferences::instance().getString(key);
  }
};

// Reconciling changes the type along with the style: amapHybrid brings the hybrid type, and both
// texts are written. The engine is left alone, so its key stays absent.
TEST_F(MapChoiceStoreTest, ReconcilingASatelliteAmapStyleStoresItsHybridAndTheHybridType) {
  rasterStyleChoice().setValue(S::amapSatellite);
  homeMapProviderChoice().setValue(P::google);
  reconcileMapChoice(availability(kAllFlags));
  EXPECT_EQ(rasterStyleChoice().value(), S::amapHybrid);
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::hybrid);
  EXPECT_EQ(stored(kPrefHomeAmapTileSource), "amapHybrid");
  EXPECT_EQ(stored(kPrefHomeMapStyle), "hybrid");
  EXPECT_EQ(stored(kPrefHomeMapProvider), std::nullopt) << "the engine was usable";
}

TEST_F(MapChoiceStoreTest, AnEffectiveChoiceStoresNothingAndKeepsTheMapType) {
  rasterStyleChoice().setValue(S::osm);
  homeMapTypeChoice().setValue(HomeMapType::terrain);
  reconcileMapChoice(availability(kAllFlags));
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::terrain);
  // Covers every key at once. It also shows that setValue changes only the value in memory, since
  // two choices were set above and nothing was written.
  EXPECT_TRUE(platform::Preferences::instance().keys().empty());
}

TEST_F(MapChoiceStoreTest, AnEngineThisPlatformLacksIsReplacedAndStored) {
  homeMapProviderChoice().setValue(P::amap);
  reconcileMapChoice(availability(kAllFlags));
  EXPECT_EQ(homeMapProviderChoice().value(), P::raster);
  EXPECT_EQ(stored(kPrefHomeMapProvider), "raster");
}

TEST_F(MapChoiceStoreTest, TheMapTypeIsPublishedStoredAndReadBack) {
  // The camera has to be set before the type, because setHomeMapType takes the pending move from
  // the camera as it stands.
  homeMapCamera().setCameraTarget(common::GeoPoint{46.5, 7.9});
  homeMapCamera().setCameraZoom(12);
  setHomeMapType(HomeMapType::terrain);
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::terrain);
  EXPECT_EQ(stored(kPrefHomeMapStyle), "terrain");
  // Without a view the kept camera is handed to the map built for the type.
  const auto& pending = homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(pending.has_value());
  EXPECT_EQ(pending->zoom, 12);

  // Moves the value in memory away from the stored text, so that terrain can come back only from
  // the store.
  homeMapTypeChoice().setValue(HomeMapType::satellite);
  restoreHomeMapChoices();
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::terrain);
}

TEST_F(MapChoiceStoreTest, UnknownStoredTextsFallBackAsTheirReadersSay) {
  platform::Preferences& store = platform::Preferences::instance();
  store.setString(kPrefHomeMapProvider, "bing");
  store.setString(kPrefHomeAmapTileSource, "watercolour");
  store.setString(kPrefHomeMapStyle, "night");
  // A valid engine other than the expected one, so raster below must come from reading the unknown
  // text and not from a value left in place.
  homeMapProviderChoice().setValue(P::windy);
  restoreHomeMapChoices();
  EXPECT_EQ(homeMapProviderChoice().value(), P::raster);
  EXPECT_EQ(rasterStyleChoice().value(), S::amapStandard);
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::standard);
}

TEST_F(MapChoiceStoreTest, TheProviderSettingsPortDecidesAvailability) {
  // Called without an argument, reconcileMapChoice takes its rules from this port: google is
  // unsafe, so the engine becomes raster, and with every provider off googleSatellite cannot be
  // kept there.
  orvane::testing::ScopedPortFill<MapSourceSettingsPort> settings(mapSourceSettingsPort, [](auto& port) {
    port.providerEnabled = [](std::string_view) { return false; };
    port.unsafeEngines = [] { return std::set<P>{P::google}; };
  });
  rasterStyleChoice().setValue(S::googleSatellite);
  reconcileMapChoice();
  EXPECT_EQ(homeMapProviderChoice().value(), P::raster);
  // AMap's tiles are off as well: the raster map draws the open map.
  EXPECT_EQ(rasterStyleChoice().value(), S::osm);
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::standard);
}

TEST_F(MapChoiceStoreTest, AMapTypeRowLeavesTheWeatherMapForGoogle) {
  homeMapProviderChoice().setValue(P::windy);
  applyMapType(HomeMapType::satellite);
  EXPECT_EQ(homeMapProviderChoice().value(), P::google);
  EXPECT_EQ(stored(kPrefHomeMapProvider), "google");
  EXPECT_EQ(stored(kPrefHomeMapStyle), "satellite");
}

}  // namespace
}  // namespace orvane::map
