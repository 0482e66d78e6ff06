// The started application's live satellite layer: the layers switch reaches
// it and the map legend shows its rows while it is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "aerospace/aircraft/live_aircraft_map_layer.h"
#include "aerospace/rockets/launch_library_address.h"
#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/live_satellite_layer.h"
#include "aerospace/satellites/live_satellite_map_layer.h"
#include "map/legend/legend_rows.h"
#include "map/legend/map_legend_state.h"
#include "map/legend/ports.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ports.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

class LiveSatelliteInstallTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    for (const char* key : {aerospace::kCelestrakBaseUrlKey, aerospace::kIssEphemerisBaseUrlKey,
                            aerospace::kCssOrbitPageBaseUrlKey, aerospace::kLaunchLibraryBaseUrlKey,
                            aerospace::kStarlinkStatisticsBaseUrlKey}) {
      platform::Preferences::instance().setString(key, server.baseUrl());
    }
    // Element sets are not served: the layer shows what it can (nothing) and says so in the log.
    aerospace::setCatalogueSlotClockForTesting(&slotClock);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    map::setLiveSatelliteLayerEnabled(false);
    for (int i = 0; i < 50 && aerospace::liveSatelliteLegendState().value().shown; ++i) settle();
    orvane::testing::runLoopFor(std::chrono::milliseconds(300));
    AppStartTest::TearDown();
    aerospace::setCatalogueSlotClockForTesting(nullptr);
    aerospace::resetCatalogueRequestSlotsForTesting();
    aerospace::resetCatalogueFetchesForTesting();
  }
  orvane::testing::LocalHttpServer server;
  aerospace::testing::ManualSlotClock slotClock;
};

TEST_F(LiveSatelliteInstallTest, TheLayersSwitchTurnsTheLayerAndItsLegendRowsOn) {
  ASSERT_TRUE(static_cast<bool>(map::mapLayerFeaturesPort.get().configureLiveSatelliteLayer));
  ASSERT_TRUE(static_cast<bool>(map::mapLegendAerospacePort.get().aerospace));
  for (int i = 0; i < 10; ++i) settle();  // the post-first-frame bootstrap makes the layer
  EXPECT_FALSE(map::mapLegendAerospacePort.get().aerospace().satelliteLayerActive);
  map::setLiveSatelliteLayerEnabled(true);
  EXPECT_TRUE(aerospace::liveSatelliteLegendState().value().shown);
  EXPECT_TRUE(map::mapLegendAerospacePort.get().aerospace().satelliteLayerActive);
  map::setLiveSatelliteLayerEnabled(false);
  EXPECT_FALSE(map::mapLegendAerospacePort.get().aerospace().satelliteLayerActive);
}

// The satellite layer is the aerospace area's registration: with its switch
// stored on, the start-up makes it after the first frame already running,
// and its legend rows come after the map's own groups.
class StoredLiveSatelliteSwitchTest : public LiveSatelliteInstallTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool("PREF_HOME_MAP_LIVE_SATELLITES", true);
    platform::Preferences::instance().setBool("PREF_HOME_MAP_LIGHT_POLLUTION", true);
    LiveSatelliteInstallTest::SetUp();
  }
  void TearDown() override {
    map::setLayerFlag(map::homeMapLayerFlags().lightPollution, false);
    LiveSatelliteInstallTest::TearDown();
  }
};

TEST_F(StoredLiveSatelliteSwitchTest, TheStoredSwitchStartsTheRegisteredLayerAndItsLegendRowsFollowTheMapsGroups) {
  const auto& registry = map::MapLayerRegistry::instance();
  std::vector<std::string> keys;
  for (const auto* registration : registry.layersOf(map::MapLayerPlace::afterFirstFrame)) {
    if (registration->key.starts_with("live_") || registration->key == "station_transits") {
      keys.push_back(registration->key);
    }
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"station_transits", "live_satellites", "live_aircraft"}));
  // The start-up restores the stored switches once per process; an earlier
  // test of this process used them, so they are read again as a new run would.
  map::restoreHomeMapLayerFlags();
  for (int i = 0; i < 10; ++i) settle();  // the post-first-frame bootstrap makes the layers
  ASSERT_EQ(aerospace::LiveSatelliteMapLayer::onMaps().size(), 1u);
  EXPECT_TRUE(aerospace::LiveSatelliteMapLayer::onMaps().front()->layer().active());
  EXPECT_TRUE(aerospace::liveSatelliteLegendState().value().shown);
  // The aircraft's switch stayed off.
  ASSERT_EQ(aerospace::LiveAircraftMapLayer::onMaps().size(), 1u);
  EXPECT_FALSE(map::mapLegendAerospacePort.get().aerospace().aircraftLayerShown);

  std::vector<std::string> ids;
  for (const map::LegendRow& row : map::buildLegendRows(root, std::make_shared<map::MapLegendState>(), registry)) {
    ids.push_back(row.id.value_or(""));
  }
  const auto at = [&ids](const std::string& id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
  ASSERT_LT(at("light-pollution-bortle"), static_cast<long>(ids.size()));
  ASSERT_LT(at("satellite-ground-track"), static_cast<long>(ids.size()));
  EXPECT_LT(at("light-pollution-bortle"), at("satellite-ground-track"));
}

}  // namespace
}  // namespace orvane::root
