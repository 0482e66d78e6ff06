#include "root/app_shutdown.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/app_start.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;

// The started app with its elevation tiles on a local server that takes every
// request and never answers.
class AppShutdownTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    geodata::clearHgtMemoryCaches();
    platform::Preferences::instance().setString(geodata::kHgtTileBaseUrlKey, server.baseUrl());
    previousOfflineTest = common::setDeviceOfflineTest([] { return false; });
    common::refreshOnlineFlag();
    orvane::testing::StartedAppTest::SetUp();
  }
  void TearDown() override {
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    orvane::testing::StartedAppTest::TearDown();
    common::setDeviceOfflineTest(std::move(previousOfflineTest));
    common::refreshOnlineFlag();
    geodata::clearHgtMemoryCaches();
  }

  testing::LocalHttpServer server;
  std::function<bool()> previousOfflineTest;
};

TEST_F(AppShutdownTest, TheEndCancelsTheRequestsInFlightAndTheTasksAwaitingThemEnd) {
  constexpr const char* kTile = "/API/index.php";
  server.route("GET", kTile, {.delay = 1h});
  testing::LogCapture log;
  // The camera and scene pins ask for the ground under them.
  map::cameraPinLocation().setValue(common::GeoPoint{47.0, 8.0});
  map::scenePinLocation().setValue(common::GeoPoint{47.0, 8.1});
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return server.requestCount(kTile) > 0; }, 60s));
  ASSERT_GT(platform::httpRequestsInFlight(), 0u);

  appShutdown();

  EXPECT_EQ(platform::httpRequestsInFlight(), 0u);
  EXPECT_TRUE(log.contains("[elevation] cannot download " + server.url(kTile) + "?api=getHTFD&fname="))
      << "the download's task saw its request fail";
  EXPECT_TRUE(log.contains("cancelled before its answer"));
}

// Work on the background pool ends before the end returns, so it never runs
// on against application objects that are being destroyed.
TEST(AppShutdownBackgroundTest, TheEndWaitsForBackgroundWorkAlreadyStarted) {
  auto finished = std::make_shared<std::atomic<bool>>(false);
  platform::runDetached(platform::runInBackground([finished] {
    // Busy for a fifth of a second of wall time, far longer than an end that
    // has nothing to wait for.
    const auto until = std::chrono::steady_clock::now() + 200ms;
    while (std::chrono::steady_clock::now() < until) {
    }
    finished->store(true);
  }));
  appShutdown();
  EXPECT_TRUE(finished->load());
}

}  // namespace
}  // namespace orvane::root
