/*
 * Checks how the home map's settings come back from the stored preferences: provider switches,
 * engine, tile style, map type, layer flags, camera and weather level. A test writes preference
 * keys, calls restore(), and reads the shared state that the map works from. The full restore
 * takes effect once per process, so tests with several cases reset the state in between or call
 * one of the smaller restore functions directly. A restore can also start network checks, which
 * the fixture waits for before it puts the shared state back. Two table tests pin the order and
 * content of the style and weather level lists.
 */
#include "map/surface/home_map_settings_restore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "layers_fixture.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/state/home_map_camera.h"
#include "map/state/marker_layer_flags.h"
#include "map/surface/core/windy_layers.h"
#include "map/surface/ports.h"
#include "map/surface/tile_source_host_probe.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using P = HomeMapProvider;
using S = HomeMapStyle;

// A fresh installation in the device zone `zone` (none: unknown).
class HomeMapSettingsRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetMapLayerState();
    resetGoogleTileHostForTesting();
    providers.resetForTesting();
    // Kept before setZone() replaces it, because the source is process-wide and TearDown() has to
    // put it back.
    savedZone_ = googleTileTimeZoneSource();
    setZone(std::nullopt);
  }
  void TearDown() override {
    // The restore may start the Google host check; it ends before the next test.
    orvane::testing::runLoopUntil([] { return googleTileHostState().pendingChecks == 0; }, std::chrono::seconds(30));
    // Host probes for the other tile sources are waited for as well, since a late result would
    // write into the next test's state.
    orvane::testing::runLoopUntil([] { return tileSourceProbesInFlight() == 0; }, std::chrono::seconds(30));
    googleTileTimeZoneSource() = savedZone_;
    providers.resetForTesting();
    resetGoogleTileHostForTesting();
    testing::resetMapLayerState();
  }
  // The lambda holds its own copy of the zone, as it is called long after the argument is gone. An
  // empty value makes the zone unknown.
  void setZone(std::optional<std::string> zone) {
    googleTileTimeZoneSource() = [zone] { return zone; };
  }
  // Passes an empty camera reading, so what the tests see comes from the preferences.
  void restore() { restoreHomeMapSettings([] { return HomeMapCameraReading{}; }); }
  // Three answers are possible: on, off, and empty for a switch that was not written. The tests
  // rely on the difference, because a stored false is a user's choice and an empty one is not.
  std::optional<bool> storedSwitch(const std::string& name) { return store.getBool("cred_enabled_" + name); }

  platform::Preferences& store = platform::Preferences::instance();
  ProviderCredentialsStore& providers = ProviderCredentialsStore::instance();

 private:
  std::function<std::optional<std::string>()> savedZone_;
};

TEST_F(HomeMapSettingsRestoreTest, AFreshInstallOutsideChinaSetsUpTheProviderSwitchesAndTheRasterMap) {
  homeMapTypeChoice().setValue(HomeMapType::standard);
  restore();
  EXPECT_EQ(storedSwitch("amap_tiles"), true);
  EXPECT_EQ(storedSwitch("google_china_tiles"), true);
  // Tencent and Baidu are left unwritten outside China and not stored as off, so they do not look
  // like switches the user turned off.
  EXPECT_FALSE(storedSwitch("tencent_tiles").has_value());
  EXPECT_FALSE(storedSwitch("baidu_tiles").has_value());
  EXPECT_FALSE(storedSwitch("google_official_tiles").has_value());
  EXPECT_EQ(store.getBool(kPrefHomeMapFirstRunSetupDone), true);
  EXPECT_EQ(homeMapProviderChoice().value(), P::raster);
  EXPECT_EQ(rasterStyleChoice().value(), S::googleStandard);
  EXPECT_EQ(homeMapTypeChoice().value(), HomeMapType::standard);
}

// The zone matters on the first run alone: Asia/Shanghai then writes the Tencent and Baidu
// switches, but with the setup already marked done the same zone writes neither. Hong Kong counts
// as outside. AMap's switch is written in all the cases.
TEST_F(HomeMapSettingsRestoreTest, TheChinaZonesTurnOnTencentAndBaiduOnTheFirstRunOnly) {
  struct Case {
    const char* zone;
    bool firstRun;
    bool chinese;
  };
  const Case cases[] = {
      {"Asia/Shanghai", true, true},  {"Asia/Chongqing", true, true}, {"Asia/Harbin", true, true},
      {"Asia/Urumqi", true, true},    {"Asia/Kashgar", true, true},   {"Asia/Hong_Kong", true, false},
      {"Europe/Zurich", true, false}, {"Asia/Shanghai", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + (c.firstRun ? " first run" : " later run"));
    // Drops the stored switches and the first-run mark of the previous case, which would otherwise
    // turn this one into a later run.
    testing::resetMapLayerState();
    resetGoogleTileHostForTesting();
    setZone(c.zone);
    if (!c.firstRun) store.setBool(kPrefHomeMapFirstRunSetupDone, true);
    restore();
    EXPECT_EQ(storedSwitch("tencent_tiles").has_value(), c.chinese);
    EXPECT_EQ(storedSwitch("baidu_tiles").has_value(), c.chinese);
    EXPECT_EQ(storedSwitch("amap_tiles"), true);
  }
}

// Any stored value for Google's official host, even false, keeps the mirror's switch from being
// written; an empty value in `after` expects exactly that. Switches already stored as off must not
// be turned on again.
TEST_F(HomeMapSettingsRestoreTest, SwitchesTheUserSetAreKept) {
  struct Case {
    const char* what;
    std::map<std::string, bool> stored;
    std::map<std::string, std::optional<bool>> after;
  };
  const Case cases[] = {
      {"Google's official host switched on",
       {{"google_official_tiles", true}},
       {{"google_china_tiles", std::nullopt}, {"google_official_tiles", true}}},
      {"Google's official host switched off",
       {{"google_official_tiles", false}},
       {{"google_china_tiles", std::nullopt}, {"google_official_tiles", false}}},
      {"the Google mirror switched off", {{"google_china_tiles", false}}, {{"google_china_tiles", false}}},
      {"AMap's tiles switched off", {{"amap_tiles", false}}, {{"amap_tiles", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::resetMapLayerState();
    for (const auto& [name, on] : c.stored) store.setBool("cred_enabled_" + name, on);
    restore();
    for (const auto& [name, on] : c.after) EXPECT_EQ(storedSwitch(name), on) << name;
  }
  // AMap's switch stays off at every start.
  resetHomeMapSettingsRestoreForTesting();
  restore();
  EXPECT_EQ(storedSwitch("amap_tiles"), false);
}

TEST_F(HomeMapSettingsRestoreTest, TheTileStyleComesFromTheStoredSourceOrTheMapType) {
  // MapTiler's key is usable, so its styles are drawn.
  orvane::testing::ScopedPortFill<MapSourceSettingsPort> settings(mapSourceSettingsPort, [](auto& port) {
    port.providerKeyUsable = [](std::string_view) { return true; };
  });
  struct Case {
    const char* type;      // PREF_HOME_MAP_STYLE, "" for none
    const char* source;    // PREF_HOME_AMAP_TILE_SOURCE, "" for none
    const char* engine;    // PREF_HOME_MAP_PROVIDER, "" for none
    P wantEngine;
    S wantStyle;
    HomeMapType wantType;
  };
  // The stored source decides the style, and without one the map type does. Unknown names fall
  // back: "night" to the standard type, "watercolour" to amapStandard, "bing" to the raster
  // engine. On the raster engine the type then follows the style, so a stored "hybrid" ends as
  // satellite because it is drawn with googleSatellite.
  const Case cases[] = {
      {"satellite", "", "", P::raster, S::googleSatellite, HomeMapType::satellite},
      {"hybrid", "", "", P::raster, S::googleSatellite, HomeMapType::satellite},
      {"terrain", "", "", P::raster, S::googleTerrain, HomeMapType::terrain},
      {"standard", "", "", P::raster, S::googleStandard, HomeMapType::standard},
      {"night", "", "", P::raster, S::googleStandard, HomeMapType::standard},
      // The raster engine shows the style's own type.
      {"standard", "maptilerOcean", "raster", P::raster, S::maptilerOcean, HomeMapType::terrain},
      {"terrain", "watercolour", "", P::raster, S::amapStandard, HomeMapType::standard},
      {"satellite", "osm", "bing", P::raster, S::osm, HomeMapType::standard},
      // The Google engine keeps its own type.
      {"satellite", "osm", "google", P::google, S::osm, HomeMapType::satellite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.source + " / " + c.engine);
    testing::resetMapLayerState();
    // An empty column leaves the key unwritten, which is not the same as storing an empty string.
    if (*c.type) store.setString(kPrefHomeMapStyle, c.type);
    if (*c.source) store.setString(kPrefHomeAmapTileSource, c.source);
    if (*c.engine) store.setString(kPrefHomeMapProvider, c.engine);
    restore();
    EXPECT_EQ(homeMapProviderChoice().value(), c.wantEngine);
    EXPECT_EQ(rasterStyleChoice().value(), c.wantStyle);
    EXPECT_EQ(homeMapTypeChoice().value(), c.wantType);
    // A stored engine name counts as the user's choice even when it is unknown: "bing" gives the
    // raster engine, yet still reads as chosen.
    EXPECT_EQ(engineChosenByUser(), *c.engine != '\0');
  }
}

TEST_F(HomeMapSettingsRestoreTest, TheRetiredEngineLedgerIsRemoved) {
  // One known engine beside an unknown one is enough for the whole ledger to be removed.
  store.setStringList(kPrefHomeMapProviderUnsafe, {"google", "mystery"});
  store.setString(kPrefHomeMapProviderStrike, "google:2");
  store.setString(kPrefHomeMapProviderPending, "google");
  restore();
  EXPECT_FALSE(store.containsKey(kPrefHomeMapProviderUnsafe));
  EXPECT_FALSE(store.containsKey(kPrefHomeMapProviderStrike));
  EXPECT_FALSE(store.containsKey(kPrefHomeMapProviderPending));
  EXPECT_EQ(store.getInt(kPrefHomeMapProviderLedgerVersion), 3);
  EXPECT_TRUE(homeMapUnsafeEngines().value().empty());

  // A list that names no known engine is left alone; the version stays.
  store.setStringList(kPrefHomeMapProviderUnsafe, {"mystery"});
  // Version 4 is higher than the 3 that the removal writes, so a lowered number would show up
  // here.
  store.setInt(kPrefHomeMapProviderLedgerVersion, 4);
  // Called directly, because another restore() in the same process would not get this far.
  removeRetiredEngineKeys();
  EXPECT_TRUE(store.containsKey(kPrefHomeMapProviderUnsafe));
  EXPECT_EQ(store.getInt(kPrefHomeMapProviderLedgerVersion), 4);
}

TEST_F(HomeMapSettingsRestoreTest, TheLayerRowsFallBackAsTheirTableSays) {
  // Three switches are stored; the remaining rows show their fallbacks. Sun and Moon have no value
  // of their own and take the ephemeris switch, so both end up off, while other rows such as
  // serverMarkers fall back to on.
  store.setBool(kPrefHomeMapEphemerisOverlay, false);
  store.setBool("PREF_HOME_MAP_LIVE_AIRPLANES", true);
  store.setBool("PREF_HOME_MAP_LOCAL_MARKERS", false);
  // Clears the loaded mark, so that finding it set afterwards proves this restore did it.
  resetMarkerLayerFlagsLoadedForTesting();
  restore();
  EXPECT_TRUE(markerLayerFlagsLoaded());
  EXPECT_FALSE(common::localMarkersVisible().value()) << "the user hid their own markers";
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  EXPECT_FALSE(flags.sun.value()) << "no Sun switch: the ephemeris switch decides";
  EXPECT_FALSE(flags.moon.value());
  EXPECT_TRUE(flags.liveAirplanes.value());
  EXPECT_TRUE(flags.serverMarkers.value());
  EXPECT_TRUE(flags.milkyWay.value());
  EXPECT_TRUE(flags.elevationCircles.value());
  EXPECT_TRUE(flags.cameraFan.value());
  EXPECT_FALSE(flags.legendCollapsed.value());
  EXPECT_EQ(flags.plansScope.value(), HomeMapPlansScope::currentFolder);
  EXPECT_EQ(flags.plansRange.value(), HomeMapPlansRange::all);
}

TEST_F(HomeMapSettingsRestoreTest, OnlyTheFourteenOfferedLightPollutionYearsAreKept) {
  // The range goes two years past the offered ones at both ends. 2026 is read right after 2025 was
  // accepted, so the empty result also shows that a rejected year clears the earlier value instead
  // of leaving it.
  for (int year = 2010; year <= 2027; ++year) {
    SCOPED_TRACE(year);
    store.setInt(kPrefHomeMapLightPollutionYear, year);
    // The layer part is called by itself, since the full restore would act in the first round of
    // the loop and then no more.
    restoreHomeMapLayerFlags();
    const bool offered = year >= 2012 && year <= 2025;
    EXPECT_EQ(homeMapLayerFlags().lightPollutionYear.value(), offered ? std::optional<int>(year) : std::nullopt);
  }
}

TEST_F(HomeMapSettingsRestoreTest, TheCameraComesBackWithItsBearingAndTiltOnlyWhenComplete) {
  store.setDouble(kPrefHomeMapCamLat, 46.5);
  store.setDouble(kPrefHomeMapCamLng, 7.9);
  // Latitude, longitude and zoom are all required. Here the zoom is missing, and a stored bearing
  // does not make up for it.
  store.setDouble(kPrefHomeMapCamBearing, 40);
  restore();
  EXPECT_FALSE(homeMapCamera().pendingCameraMove().has_value()) << "no zoom, no camera";

  testing::resetMapLayerState();
  store.setDouble(kPrefHomeMapCamLat, 46.5);
  store.setDouble(kPrefHomeMapCamLng, 7.9);
  store.setDouble(kPrefHomeMapCamZoom, 12);
  store.setDouble(kPrefHomeMapCamBearing, 40);
  store.setDouble(kPrefHomeMapCamTilt, 25);
  restore();
  // The camera comes back as a pending move, which waits here with its values to be applied to a
  // map.
  const auto& pending = homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(pending.has_value());
  EXPECT_EQ(pending->target, (common::GeoPoint{46.5, 7.9}));
  EXPECT_EQ(pending->zoom, 12);
  EXPECT_EQ(pending->bearing, 40);
  EXPECT_EQ(pending->tilt, 25);

  testing::resetMapLayerState();
  store.setDouble(kPrefHomeMapCamLat, 46.5);
  store.setDouble(kPrefHomeMapCamLng, 7.9);
  store.setDouble(kPrefHomeMapCamZoom, std::numeric_limits<double>::infinity());
  // All three required values are stored this time, so the infinite zoom is the reason for the
  // refusal. The function reports it through its return value.
  EXPECT_FALSE(restoreHomeMapCamera()) << "a zoom that is not finite";
}

TEST_F(HomeMapSettingsRestoreTest, ASecondRestoreInTheProcessChangesNothing) {
  restore();
  // These changes would each leave a trace if the second restore did its work: another engine, the
  // aurora layer on, and the first-run mark and AMap switch written back.
  store.setString(kPrefHomeMapProvider, "windy");
  store.setBool("PREF_HOME_MAP_AURORA", true);
  store.remove(kPrefHomeMapFirstRunSetupDone);
  store.remove("cred_enabled_amap_tiles");
  restore();
  EXPECT_EQ(homeMapProviderChoice().value(), P::raster);
  EXPECT_FALSE(homeMapLayerFlags().aurora.value());
  EXPECT_FALSE(store.containsKey(kPrefHomeMapFirstRunSetupDone));
  EXPECT_FALSE(store.containsKey("cred_enabled_amap_tiles"));
}

TEST_F(HomeMapSettingsRestoreTest, AStoredWindyOrMapboxChoiceIsAppliedAgain) {
  store.setString(kPrefHomeMapProvider, "windy");
  homeMapProviderChoice().setValue(P::raster);
  // Reads the stored engine again and, unlike the full restore, is not limited to one run per
  // process.
  reapplyHomeMapProviderChoice();
  EXPECT_EQ(homeMapProviderChoice().value(), P::windy);

  // Mapbox draws no raster tiles here: its style stands in as AMap's, already shown.
  store.setString(kPrefHomeMapProvider, "mapbox");
  store.setString(kPrefHomeAmapTileSource, "mapboxSatellite");
  rasterStyleChoice().setValue(S::amapStandard);
  reapplyHomeMapProviderChoice();
  EXPECT_EQ(homeMapProviderChoice().value(), P::raster);
  EXPECT_EQ(rasterStyleChoice().value(), S::amapStandard);

  rasterStyleChoice().setValue(S::osm);
  reapplyHomeMapProviderChoice();
  EXPECT_EQ(rasterStyleChoice().value(), S::amapStandard);
  EXPECT_EQ(store.getString(kPrefHomeAmapTileSource), "amapStandard");
}

TEST_F(HomeMapSettingsRestoreTest, TheLayerSwitchesAndTheCameraCloudSwitchAreReadAgain) {
  struct CloudCase {
    std::optional<bool> on;
    const char* bands;  // nullptr: none stored
    bool want;
  };
  // A stored switch decides alone: false with "low" stays off. Without it the comma-separated
  // bands decide, and one exact name is enough, so "none,mid" is on. Entries are compared whole
  // and untrimmed: "lowest", " low" and "low ,mid " do not match.
  const CloudCase clouds[] = {
      {true, nullptr, true},   {false, "low,mid", false}, {std::nullopt, "none,mid", true},
      {std::nullopt, "high", true}, {std::nullopt, "none,lowest", false}, {std::nullopt, nullptr, false},
      {false, "low", false},   {std::nullopt, "low,high", true}, {std::nullopt, " low", false},
      {std::nullopt, "", false}, {std::nullopt, "low ,mid ", false},
  };
  for (const CloudCase& c : clouds) {
    SCOPED_TRACE(c.bands ? c.bands : "no bands");
    // Both keys are removed first, because a switch left from an earlier case would override the
    // bands of this one.
    store.remove(kPrefHomeMapCameraCloudOn);
    store.remove(kPrefHomeMapCameraCloudBand);
    if (c.on) store.setBool(kPrefHomeMapCameraCloudOn, *c.on);
    if (c.bands) store.setString(kPrefHomeMapCameraCloudBand, c.bands);
    restoreCameraCloudSwitch();
    EXPECT_EQ(homeMapLayerFlags().cameraClouds.value(), c.want);
  }

  HomeMapLayerFlags& flags = homeMapLayerFlags();
  // Set to the opposite of its fallback, as is liveAirplanes below, to show that a row without a
  // stored value is reset and does not keep its current state.
  flags.serverMarkers.setValue(false);
  store.setBool("PREF_HOME_MAP_OSM_POIS", true);
  store.setBool("PREF_HOME_MAP_LIVE_SATELLITES", true);
  store.setBool("PREF_HOME_MAP_LIVE_ROCKETS", true);
  flags.liveAirplanes.setValue(true);
  restoreHomeMapLayerSwitches();
  EXPECT_TRUE(flags.serverMarkers.value());
  EXPECT_TRUE(flags.osmPois.value());
  EXPECT_TRUE(flags.liveSatellites.value());
  EXPECT_TRUE(flags.liveRockets.value());
  EXPECT_FALSE(flags.liveAirplanes.value()) << "not stored: off";
}

TEST_F(HomeMapSettingsRestoreTest, AKeyedGoogleSubstituteComesBackOnlyWithAUsableKey) {
  store.setString(kPrefHomeMapProvider, "google");
  store.setString("PREF_HOME_GOOGLE_TILE_SOURCE", "thunderforestCycle");
  restore();
  EXPECT_FALSE(googleEngineTileSource().value().has_value()) << "no key entered";

  testing::resetMapLayerState();
  orvane::testing::ScopedPortFill<MapSourceSettingsPort> settings(mapSourceSettingsPort, [](auto& port) {
    // The key is looked up by provider, so the style thunderforestCycle needs a usable key for
    // "thunderforest".
    port.providerKeyUsable = [](std::string_view provider) { return provider == "thunderforest"; };
  });
  // The reset emptied the preferences, so the same two values are stored again and the key is the
  // one thing that differs.
  store.setString(kPrefHomeMapProvider, "google");
  store.setString("PREF_HOME_GOOGLE_TILE_SOURCE", "thunderforestCycle");
  restore();
  EXPECT_EQ(googleEngineTileSource().value(), S::thunderforestCycle);
}


// On the Google engine in mainland China the first run starts on the map
// type's China base map, unless the user chose no substitute.
TEST_F(HomeMapSettingsRestoreTest, TheFirstRunInChinaPutsTheGoogleEngineOnTheChinaBaseMap) {
  struct Case {
    const char* name;
    const char* zone;
    const char* type;
    std::optional<std::string> storedSource;
    std::optional<S> source;
  };
  // Hybrid and satellite lead to amapHybrid, standard and terrain to amapStandard. A stored "none"
  // is an explicit refusal and differs from an unset source, which lets the China base map in.
  const Case cases[] = {
      {"satellite", "Asia/Shanghai", "satellite", std::nullopt, S::amapHybrid},
      {"hybrid", "Asia/Shanghai", "hybrid", std::nullopt, S::amapHybrid},
      {"standard", "Asia/Shanghai", "standard", std::nullopt, S::amapStandard},
      {"terrain", "Asia/Shanghai", "terrain", std::nullopt, S::amapStandard},
      {"no substitute chosen", "Asia/Shanghai", "satellite", std::string("none"), std::nullopt},
      {"outside mainland China", "Asia/Taipei", "satellite", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::resetMapLayerState();
    // This sets the device region that the base map choice goes by. It is separate from the Google
    // host's zone source, which setZone() replaces.
    setDeviceRegionForTesting(std::optional<std::string>(c.zone), std::vector<std::string>{});
    store.setString(kPrefHomeMapProvider, "google");
    store.setString(kPrefHomeMapStyle, c.type);
    if (c.storedSource) store.setString(kPrefHomeGoogleTileSource, *c.storedSource);
    restore();
    EXPECT_EQ(googleEngineTileSource().value(), c.source);
  }
}

// The restore starts the China layer switch's watch and runs it once.
TEST_F(HomeMapSettingsRestoreTest, TheRestoreRunsTheChinaLayerSwitchAndKeepsItWatching) {
  int runs = 0;
  orvane::testing::ScopedPortFill<GoogleSubstitutePort> substitute(
      googleSubstitutePort, [&](GoogleSubstitutePort& port) { port.refreshGoogleSubstitute = [&] { ++runs; }; });
  restore();
  EXPECT_EQ(runs, 1);
  // A change of reachability is all that happens here, so the second run must come from the
  // listener the restore left in place.
  googleReachability().setValue({.reachable = false, .resultAtMs = 1});
  EXPECT_EQ(runs, 2) << "without Google's own map being wished for";
}

// The base type of every tile style, as the raster engine shows it.
TEST(HomeMapBaseTypeTable, EveryStyleHasTheBaseTypeOfItsTable) {
  using T = HomeMapType;
  // The rows stand in the order in which the enum declares its values, since the loop compares the
  // row index with the enum value. A new style needs its row at the same position and the count
  // below raised.
  const std::pair<const char*, T> table[] = {
      {"amapStandard", T::standard},          {"amapSatellite", T::satellite},
      {"amapHybrid", T::hybrid},              {"tencentStandard", T::standard},
      {"tencentSatellite", T::satellite},     {"baiduStandard", T::standard},
      {"baiduSatellite", T::satellite},       {"googleStandard", T::standard},
      {"googleSatellite", T::satellite},      {"googleTerrain", T::terrain},
      {"googleOfficialStandard", T::standard}, {"googleOfficialSatellite", T::satellite},
      {"googleOfficialTerrain", T::terrain},  {"mapboxStandard", T::standard},
      {"mapboxSatellite", T::satellite},      {"mapboxTerrain", T::terrain},
      {"ignSatellite", T::satellite},         {"esriWorldImagery", T::satellite},
      {"maptilerStreets", T::standard},       {"maptilerBright", T::standard},
      {"maptilerOpenStreetMap", T::standard}, {"maptilerTopo", T::terrain},
      {"maptilerOutdoor", T::terrain},        {"maptilerWinter", T::terrain},
      {"maptilerLandscape", T::terrain},      {"maptilerBackdrop", T::standard},
      {"maptilerDataviz", T::standard},       {"maptilerOcean", T::terrain},
      {"maptilerBasic", T::standard},         {"maptilerSatellite", T::satellite},
      {"maptilerSatelliteLowres", T::satellite}, {"maptilerHillshade", T::terrain},
      {"windyOutdoors", T::standard},         {"osm", T::standard},
      {"thunderforestCycle", T::standard},    {"thunderforestTransport", T::standard},
      {"thunderforestTransportDark", T::terrain}, {"thunderforestSpinalMap", T::terrain},
      {"thunderforestPioneer", T::terrain},   {"thunderforestMobileAtlas", T::standard},
      {"thunderforestNeighbourhood", T::standard}, {"thunderforestAtlas", T::standard},
      {"thunderforestOutdoors", T::terrain},  {"thunderforestLandscape", T::terrain},
      {"tiandituSatellite", T::satellite},    {"geovisStandard", T::standard},
      {"geovisSatellite", T::satellite},
  };
  ASSERT_EQ(std::size(table), 47u);
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const auto& [name, type] = table[i];
    SCOPED_TRACE(name);
    // The id must resolve before it is dereferenced, so a misspelt or renamed id stops the test
    // here.
    const std::optional<S> style = homeMapStyleFromId(name);
    ASSERT_TRUE(style.has_value());
    // For example amapHybrid is row 2 and must have the enum value 2; inserting a style in the
    // middle shifts the later ones and fails here.
    EXPECT_EQ(static_cast<std::size_t>(*style), i) << "declaration order";
    EXPECT_EQ(homeMapTypeForStyle(*style), type);
  }
}

TEST_F(HomeMapSettingsRestoreTest, TheWeatherLevelIsKeptOnlyWhenItIsOneOfTheSixteen) {
  struct Level {
    const char* key;
    std::optional<int> metres;
    std::optional<int> hpa;
  };
  // The surface has neither height nor pressure and 100m has a height alone; the pressure levels
  // have both, as with 850h at 1500 metres and 850 hPa.
  const Level table[] = {
      {"surface", std::nullopt, std::nullopt}, {"100m", 100, std::nullopt}, {"975h", 300, 975},
      {"950h", 600, 950},   {"925h", 750, 925},   {"900h", 900, 900},   {"850h", 1500, 850},
      {"800h", 2000, 800},  {"700h", 3000, 700},  {"600h", 4200, 600},  {"500h", 5500, 500},
      {"400h", 7000, 400},  {"300h", 9000, 300},  {"250h", 10400, 250}, {"200h", 11800, 200},
      {"150h", 13500, 150},
  };
  // Stops the test on a length mismatch, because the loop indexes both lists with the same
  // counter.
  ASSERT_EQ(windyLevels().size(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(table[i].key);
    EXPECT_EQ(windyLevels()[i].id, table[i].key);
    EXPECT_EQ(windyLevels()[i].heightMeters, table[i].metres);
    EXPECT_EQ(windyLevels()[i].pressureHpa, table[i].hpa);
    // Returns to the default first, so a level kept from the previous round cannot pass for one
    // read from the store.
    resetWindyLayerChoicesForTesting();
    store.setString(kPrefHomeMapWindyLevel, table[i].key);
    restoreWindyLayerChoices();
    EXPECT_EQ(windyLevelChoice().value(), table[i].key);
  }
  resetWindyLayerChoicesForTesting();
  // Shaped like a valid key but not in the list, so it must be rejected by lookup and not by its
  // form.
  store.setString(kPrefHomeMapWindyLevel, "1000h");
  restoreWindyLayerChoices();
  EXPECT_EQ(windyLevelChoice().value(), "surface") << "not a level: left as it was";
}

}  // namespace
}  // namespace orvane::map
