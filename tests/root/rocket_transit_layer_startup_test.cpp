// The started application's rocket transit layer: the aerospace area's
// registered layer of the run, made after the first frame with its stored
// switch, which the layers sheet then turns.
#include <gtest/gtest.h>

#include "aerospace/rockets/launch_library_address.h"
#include "aerospace/rockets/rocket_transit_layer.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/overlay_switch_actions.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

class StoredLiveRocketsSwitchTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Live mode asks for the upcoming launches; none are served.
    platform::Preferences::instance().setString(aerospace::kLaunchLibraryBaseUrlKey, server.baseUrl());
    platform::Preferences::instance().setBool("PREF_HOME_MAP_LIVE_ROCKETS", true);
    aerospace::RocketTransitLayer::instance().resetForTesting();
    AppStartTest::SetUp();
  }
  void TearDown() override {
    map::setRocketLayerEnabled(false);
    for (int i = 0; i < 5; ++i) settle();
    AppStartTest::TearDown();
    aerospace::RocketTransitLayer::instance().resetForTesting();
  }
  orvane::testing::LocalHttpServer server;
};

TEST_F(StoredLiveRocketsSwitchTest, TheStartUpMakesTheLayerInLiveModeAndTheSheetsSwitchTurnsItOff) {
  // The start-up restores the stored switches once per process; an earlier
  // test of this process used them, so they are read again as a new run would.
  map::restoreHomeMapLayerFlags();
  for (int i = 0; i < 10; ++i) settle();  // the post-first-frame bootstrap makes the layer
  aerospace::RocketTransitLayer& rockets = aerospace::RocketTransitLayer::instance();
  EXPECT_TRUE(rockets.started());
  EXPECT_TRUE(rockets.liveEnabled());
  map::setRocketLayerEnabled(false);
  for (int i = 0; i < 3; ++i) settle();
  EXPECT_FALSE(rockets.liveEnabled());
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_HOME_MAP_LIVE_ROCKETS"), false);
}

}  // namespace
}  // namespace orvane::root
