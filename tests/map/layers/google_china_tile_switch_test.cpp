/*
 * Exercises the move from failing Google tiles to AMap's tiles for a map that stands in mainland
 * China. The fixture sets up a situation in which the switch is due; a test changes part of it,
 * runs the switchGoogleToChinaTiles() coroutine to its end, and checks the base map, the failing
 * flag and the stored provider settings. Further tests cover the listeners that
 * restoreHomeMapSettings() puts in place, which start the switch, the host check and the reprobe
 * by themselves. Those run in the event loop, so the tests wait for them before going on.
 */
#include "map/surface/google_china_tile_switch.h"

#include <gtest/gtest.h>

#include "layers_fixture.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/state/home_map_camera.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// The Google engine on a Google base style in mainland China, with Google
// tiles flagged as failing.
class GoogleChinaTileSwitchTest : public ::testing::Test {
 protected:
  // Region, engine, Google style and failing flag together make the switch due; a test that takes
  // one of them away expects the base map to stay. Some tests also call this by hand to get back
  // to the same start.
  void SetUp() override {
    testing::resetMapLayerState();
    resetGoogleTileHostForTesting();
    providers.resetForTesting();
    setDeviceRegionForTesting(std::optional<std::string>{"Asia/Shanghai"}, std::vector<std::string>{});
    homeMapProviderChoice().setValue(HomeMapProvider::google);
    googleEngineTileSource().setValue(HomeMapStyle::googleSatellite);
    googleTileHostState().tilesFailing.setValue(true);
  }
  void TearDown() override {
    providers.resetForTesting();
    resetGoogleTileHostForTesting();
    testing::resetMapLayerState();
  }
  // Reads a provider without a stored layer list as an empty list, so the tests can compare plain
  // vectors.
  std::vector<std::string> amapLayers() { return providers.providerLayers("amap_tiles").value_or(std::vector<std::string>{}); }

  ProviderCredentialsStore& providers = ProviderCredentialsStore::instance();
};

TEST_F(GoogleChinaTileSwitchTest, TheMapTypePicksTheAmapStyleAndTheChineseProvidersAreSwitchedOn) {
  struct Case {
    HomeMapType type;
    HomeMapStyle target;
  };
  for (const Case c : {Case{HomeMapType::terrain, HomeMapStyle::amapStandard},
                       Case{HomeMapType::standard, HomeMapStyle::amapStandard},
                       Case{HomeMapType::satellite, HomeMapStyle::amapHybrid},
                       Case{HomeMapType::hybrid, HomeMapStyle::amapHybrid}}) {
    SCOPED_TRACE(std::string(homeMapTypeName(c.type)));
    // A successful switch replaces the source and clears the failing flag, so both are set again
    // or the next case would have nothing to switch.
    googleEngineTileSource().setValue(HomeMapStyle::googleSatellite);
    googleTileHostState().tilesFailing.setValue(true);
    homeMapTypeChoice().setValue(c.type);
    orvane::testing::runTask(switchGoogleToChinaTiles());
    EXPECT_EQ(googleEngineTileSource().value(), c.target);
    EXPECT_FALSE(googleTileHostState().tilesFailing.value()) << "the unreachable state is cleared";
    EXPECT_FALSE(chinaTileSwitchRunning());
  }
  // Checked for all three providers although the base map goes to AMap in each case: the switch
  // turns on Tencent and Baidu as well.
  for (const char* layer : {"amap_tiles", "tencent_tiles", "baidu_tiles"}) {
    EXPECT_TRUE(providers.providerEnabledFlag(layer)) << layer;
  }
}

TEST_F(GoogleChinaTileSwitchTest, TheTargetStyleIsAddedToAmapsStoredLayers) {
  providers.setProviderLayers("amap_tiles", {"amapStandard"});
  homeMapTypeChoice().setValue(HomeMapType::satellite);
  orvane::testing::runTask(switchGoogleToChinaTiles());
  // The new style goes to the end and the stored one keeps its place, so the user's own selection
  // survives the switch.
  EXPECT_EQ(amapLayers(), (std::vector<std::string>{"amapStandard", "amapHybrid"}));

  // Now the target is in the list beforehand. A switch that appended without looking would leave
  // amapHybrid there twice.
  providers.setProviderLayers("amap_tiles", {"amapHybrid"});
  googleEngineTileSource().setValue(HomeMapStyle::googleSatellite);
  googleTileHostState().tilesFailing.setValue(true);
  orvane::testing::runTask(switchGoogleToChinaTiles());
  EXPECT_EQ(amapLayers(), (std::vector<std::string>{"amapHybrid"})) << "already there: left as it is";
}

TEST_F(GoogleChinaTileSwitchTest, TheBaseMapStaysWhenTheSituationChanged) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"Google tiles work again", [] { googleTileHostState().tilesFailing.setValue(false); }},
      {"the map stands outside China",
       [] { setDeviceRegionForTesting(std::optional<std::string>{"Europe/Berlin"}, std::vector<std::string>{}); }},
      {"another engine", [] { homeMapProviderChoice().setValue(HomeMapProvider::raster); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case's change, for example the Berlin region, so that just one condition
    // is broken at a time.
    SetUp();
    homeMapTypeChoice().setValue(HomeMapType::satellite);
    c.change();
    orvane::testing::runTask(switchGoogleToChinaTiles());
    // Satellite would have led to amapHybrid, so the unchanged Google style shows that the switch
    // gave up.
    EXPECT_EQ(googleEngineTileSource().value(), HomeMapStyle::googleSatellite);
  }
}

// The map's last real centre, not the device zone, says where it stands
// once it has one; (0, 0) is a map not yet placed.
TEST_F(GoogleChinaTileSwitchTest, TheLastRealMapCentreDecidesWhetherTheMapStandsInChina) {
  HomeMapCamera& camera = homeMapCamera();
  using common::GeoPoint;
  EXPECT_FALSE(lastMapCenter());
  camera.setCameraTarget(GeoPoint{0, 0});
  EXPECT_FALSE(lastMapCenter()) << "exactly (0, 0) is ignored";
  // The placeholder is compared exactly: a centre 0.0001 degrees away from it already counts as a
  // real one.
  camera.setCameraTarget(GeoPoint{0, 0.0001});
  EXPECT_EQ(lastMapCenter(), (GeoPoint{0, 0.0001}));
  camera.setCameraTarget(GeoPoint{48.85, 2.35});
  EXPECT_EQ(lastMapCenter(), (GeoPoint{48.85, 2.35}));
  // Neither a missing target nor the (0, 0) placeholder may wipe the remembered centre.
  for (const std::optional<GeoPoint> target : {std::optional<GeoPoint>(), std::optional<GeoPoint>(GeoPoint{0, 0})}) {
    camera.setCameraTarget(target);
    EXPECT_EQ(lastMapCenter(), (GeoPoint{48.85, 2.35})) << "the remembered centre stays";
  }

  homeMapTypeChoice().setValue(HomeMapType::satellite);
  orvane::testing::runTask(switchGoogleToChinaTiles());
  EXPECT_EQ(googleEngineTileSource().value(), HomeMapStyle::googleSatellite) << "Paris, on a Shanghai zone";
  // The run for Paris changed nothing, so the failing flag and the Google style still hold and the
  // new centre alone makes the switch go through.
  camera.setCameraTarget(GeoPoint{31.23, 121.47});
  orvane::testing::runTask(switchGoogleToChinaTiles());
  EXPECT_EQ(googleEngineTileSource().value(), HomeMapStyle::amapHybrid) << "Shanghai";
}

TEST_F(GoogleChinaTileSwitchTest, AMapTypeChangedWhileTheSettingsLoadKeepsTheBaseMap) {
  homeMapTypeChoice().setValue(HomeMapType::satellite);
  // The coroutine runs up to its first suspension when it is called, so the running flag is
  // already set here and the type can be changed while the switch waits.
  QCoro::Task<> running = switchGoogleToChinaTiles();
  ASSERT_TRUE(chinaTileSwitchRunning()) << "the switch waits for the provider settings";
  homeMapTypeChoice().setValue(HomeMapType::terrain);
  orvane::testing::runTask(std::move(running));
  EXPECT_EQ(googleEngineTileSource().value(), HomeMapStyle::googleSatellite);
  // The switch was dropped, not completed, so the failing flag stays set while the running flag is
  // released for a later attempt.
  EXPECT_TRUE(googleTileHostState().tilesFailing.value());
  EXPECT_FALSE(chinaTileSwitchRunning());
}

TEST_F(GoogleChinaTileSwitchTest, FailingGoogleTilesStartTheSwitchAfterTheRestore) {
  // The restore sets engine, style and type from the stored settings, so the test's own values are
  // put in after it.
  restoreHomeMapSettings([] { return HomeMapCameraReading{}; });
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  googleEngineTileSource().setValue(HomeMapStyle::googleStandard);
  homeMapTypeChoice().setValue(HomeMapType::standard);
  // SetUp() left the flag true. Lowering it first makes the next line a real change, which is what
  // starts the switch.
  googleTileHostState().tilesFailing.setValue(false);
  googleTileHostState().tilesFailing.setValue(true);
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return googleEngineTileSource().value() == HomeMapStyle::amapStandard; }, 30s));
  // The new source can be visible before the coroutine has ended, so its end is waited for
  // separately and nothing runs on into the next test.
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return !chinaTileSwitchRunning(); }, 30s));
}

// A map drawn from other sources never asks the Google hosts; the check runs
// once Google tiles come into use.
TEST_F(GoogleChinaTileSwitchTest, TheStartUpGoogleHostCheckWaitsForGoogleTiles) {
  platform::Preferences::instance().setString(kPrefHomeMapProvider, "raster");
  platform::Preferences::instance().setString(kPrefHomeAmapTileSource, "osm");
  restoreHomeMapSettings([] { return HomeMapCameraReading{}; });
  ASSERT_NE(homeMapProviderChoice().value(), HomeMapProvider::google);
  EXPECT_FALSE(googleTileHostState().detectedThisRun);

  // Choosing a Google style on the raster engine is enough to bring Google tiles into use; the
  // engine itself need not change. The check is marked as started at once, while its result comes
  // later through the event loop.
  rasterStyleChoice().setValue(HomeMapStyle::googleSatellite);
  EXPECT_TRUE(googleTileHostState().detectedThisRun);
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return googleTileHostState().pendingChecks == 0; }, 30s));
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

TEST_F(GoogleChinaTileSwitchTest, ReturningToTheGoogleEngineInChinaSchedulesAReprobe) {
  // The zone source is a process-wide function, so the original is kept here and put back at the
  // end.
  const auto platformZone = googleTileTimeZoneSource();
  googleTileTimeZoneSource() = []() -> std::optional<std::string> { return "Asia/Shanghai"; };
  restoreHomeMapSettings([] { return HomeMapCameraReading{}; });
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  // Checks started by the restore must finish before the host state is reset, or a late result
  // would land in the fresh state.
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return googleTileHostState().pendingChecks == 0; }, 30s));
  // Clears what the restore and the first engine change left behind, so that a pending reprobe
  // below can only come from the return to the Google engine.
  resetGoogleTileHostForTesting();
  EXPECT_FALSE(googleReprobePending());
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  EXPECT_TRUE(googleReprobePending());
  googleTileTimeZoneSource() = platformZone;
}

}  // namespace
}  // namespace orvane::map
