/*
 * Runs the tile host probe against a local HTTP server and checks the health it records for the
 * host. The fixture points the OpenStreetMap host at that server and shortens the probe's time
 * limits, so slow and missing answers can be played out quickly. Some tests run the probe task
 * itself to its end; others go through the choice functions, which start a probe on their own, and
 * spin the event loop until the result shows.
 */
#include "map/surface/tile_source_host_probe.h"

#include <gtest/gtest.h>

#include "layers_fixture.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/home_map_choices.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using H = HomeMapTileSourceHostHealth;
using Response = orvane::testing::LocalHttpServer::Response;

constexpr const char* kOsmTile = "/osm/1/0/0.png";

// OpenStreetMap's host is the local server; every other host stays unset.
class TileSourceHostProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetMapLayerState();
    // The host settings are global, so they are kept here and put back in TearDown.
    savedHosts_ = tileHostSettings();
    tileHostSettings().osm = server.url("/osm");
    // The delays in the test table depend on these limits: 400 ms is over 150 and counts as slow,
    // 1500 ms is over 1000 and counts as no answer.
    tileSourceProbeTiming() = {.limit = 1000ms, .slowAnswer = 150ms};
  }
  void TearDown() override {
    tileSourceProbeTiming() = {};
    tileHostSettings() = savedHosts_;
    testing::resetMapLayerState();
  }
  // Asks with the root path although the probe fetched a tile, so the health has to be found by
  // host, not by full address.
  H serverHealth() { return tileHostHealthOf(server.url("/")); }

  orvane::testing::LocalHttpServer server;

 private:
  TileHostSettings savedHosts_;
};

TEST_F(TileSourceHostProbeTest, TheAnswerToTheFirstTileDecidesTheHostsHealth) {
  struct Case {
    const char* name;
    Response answer;
    H health;
  };
  // Success needs a body as well as a good status: a 200 with nothing in it and a 204 both count
  // as unreachable.
  const Case cases[] = {
      {"a tile in time", {.status = 200, .body = "png"}, H::working},
      {"a late tile", {.status = 200, .body = "png", .delay = 400ms}, H::slow},
      {"an empty tile", {.status = 200, .body = ""}, H::unreachable},
      {"no content", {.status = 204, .body = ""}, H::unreachable},
      {"a refusal", {.status = 403, .body = "no"}, H::unreachable},
      {"no answer in time", {.status = 200, .body = "png", .delay = 1500ms}, H::unreachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that a probe that records nothing cannot pass on the result of the case before.
    tileSourceHostHealth().setValue({});
    server.route("GET", kOsmTile, c.answer);
    orvane::testing::runTask(probeTileSource(HomeMapStyle::osm));
    EXPECT_EQ(serverHealth(), c.health);
  }
  EXPECT_TRUE(platform::Preferences::instance().getString(kPrefHomeMapTileSourceHealth).has_value());
}

TEST_F(TileSourceHostProbeTest, TwoProbesWithTheSameAnswerStoreTheHealthOnce) {
  server.route("GET", kOsmTile, {.status = 200, .body = "png"});
  int published = 0;
  platform::ListenerHandle listening = tileSourceHostHealth().addListener([&published] { ++published; });
  orvane::testing::runTask(probeTileUrl(server.url(kOsmTile)));
  orvane::testing::runTask(probeTileSource(HomeMapStyle::osm));
  // Both probes do reach the server. It is the unchanged result that is not published a second
  // time.
  EXPECT_EQ(server.requestCount(kOsmTile), 2u);
  EXPECT_EQ(published, 1);
  EXPECT_EQ(serverHealth(), H::working);

  server.route("GET", kOsmTile, {.status = 503, .body = "busy"});
  orvane::testing::runTask(probeTileUrl(server.url(kOsmTile)));
  EXPECT_EQ(published, 2);
  EXPECT_EQ(serverHealth(), H::unreachable);
}

// A keyed style's address carries its key in the query; the log keeps it out
// whether the host answers badly or not at all.
TEST_F(TileSourceHostProbeTest, AFailedProbeLogsItsAddressWithoutTheKey) {
  server.route("GET", kOsmTile, {.status = 403, .body = "no"});
  // Nothing listens on this port, which covers the failed connection beside the 403 refusal.
  const std::string refused = "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort());
  for (const std::string& url : {server.url(kOsmTile), refused + kOsmTile}) {
    // A fresh capture for each address, so the second check cannot be met by lines from the first.
    orvane::testing::LogCapture log;
    orvane::testing::runTask(probeTileUrl(url + "?apikey=s3cret-key"));
    // Without this check the next one would also pass if nothing had been logged at all.
    EXPECT_TRUE(log.contains("tile host probe")) << url;
    EXPECT_FALSE(log.contains("s3cret-key")) << url;
  }
}

TEST_F(TileSourceHostProbeTest, AStyleWithoutAHostAsksNobody) {
  orvane::testing::runTask(probeTileSource(HomeMapStyle::esriWorldImagery));
  EXPECT_TRUE(tileSourceHostHealth().value().empty());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(TileSourceHostProbeTest, ApplyingABaseMapSourceProbesItsHost) {
  server.route("GET", kOsmTile, {.status = 200, .body = "png"});
  applyBaseMapSource(HomeMapStyle::osm);
  // The probe runs on after applyBaseMapSource has returned, so the loop spins until the health
  // leaves "unknown"; 30 s is only the upper bound.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return serverHealth() != H::unknown; }, 30s));
  EXPECT_EQ(serverHealth(), H::working);

  const std::size_t asked = server.requestCount(kOsmTile);
  applyBaseMapSource(std::nullopt, true);
  // Gives a wrongly started probe time to reach the server before the count is compared.
  orvane::testing::runLoopFor(100ms);
  EXPECT_EQ(server.requestCount(kOsmTile), asked) << "no source, no probe";
}

TEST_F(TileSourceHostProbeTest, ChoosingAStyleProbesTheHostItReallyDraws) {
  server.route("GET", kOsmTile, {.status = 200, .body = "png"});
  // The Windy outdoor style is drawn from OpenStreetMap's host.
  selectMapStyle(HomeMapStyle::windyOutdoors);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return serverHealth() != H::unknown; }, 30s));
  EXPECT_EQ(serverHealth(), H::working);
  EXPECT_EQ(server.requestCount(kOsmTile), 1u);
}

}  // namespace
}  // namespace orvane::map
