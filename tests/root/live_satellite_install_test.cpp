// The started application's live satellite layer: the layers switch reaches
// it and the map legend shows its rows while it is on.
#include <gtest/gtest.h>

#include "aerospace/rockets/launch_library_address.h"
#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/live_satellite_layer.h"
#include "map/legend/ports.h"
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

}  // namespace
}  // namespace orvane::root
