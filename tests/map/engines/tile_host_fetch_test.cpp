/*
 * Fetches raster tiles from local servers and checks which host is asked, how often, and what is
 * remembered afterwards. A fetch tries the hosts of a source in an order set by the tile's
 * position and by recent failures, and its outcome feeds the stored host health, the usage
 * counters and the log. Those three outlast a single fetch, and partly the fetcher too, so the
 * fixture clears what it can before each test. The fetcher's time limits are cut to fractions of a
 * second, and the servers' delays are chosen to fall on either side of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/ports.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/state/tile_source_host_health.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using Response = testing::LocalHttpServer::Response;

// Three tile hosts, one server each: one that answers, one that answers 500
// and one that answers after the time limit. The subdomain of the source is
// the host's port.
class TileHostFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tile counts an earlier test of this process left pending are handed
    // on now, so that they never reach this test's usage counters.
    flushTileUsage();
    // The stores, the Google host choice and the health are shared by the whole process. The
    // health is also kept in the preferences, so both the stored text and the value in memory have
    // to be cleared.
    geodata::resetMbtilesStores();
    resetGoogleTileHostForTesting();
    platform::Preferences::instance().remove(kPrefHomeMapTileSourceHealth);
    tileSourceHostHealth().setValue({});
    working.route("GET", "/t/9/1/0.png", {.body = "tile-a"});
    working.route("GET", "/t/9/2/0.png", {.body = "tile-b"});
    // Status and delay are read when a request arrives, not when the route is set up, so a test
    // can change the host's behaviour between two fetches.
    working.route("GET", "/t/9/0/0.png", [this](const testing::RecordedRequest&) {
      return Response{.status = workingStatus, .body = "tile-c", .delay = workingDelay};
    });
    for (const char* path : {"/t/9/1/0.png", "/t/9/2/0.png", "/t/9/0/0.png", "/t/10/1/0.png"}) {
      // The failing host answers at once with an error. The stalled one needs 3 s, far beyond the
      // 400 and 500 ms a try may take, so its answer comes too late.
      failing.route("GET", path, {.status = 500});
      stalled.route("GET", path, {.body = "late", .delay = 3s});
    }
  }
  void TearDown() override { geodata::resetMbtilesStores(); }

  // The order of the ports is what the rotation counts on: index 0 works, 1 fails and 2 stalls.
  TileSourceDefinition source() const {
    return {"http://127.0.0.1:{s}/t/{z}/{x}/{y}.png",
            {std::to_string(working.port()), std::to_string(failing.port()), std::to_string(stalled.port())},
            18,
            256,
            std::string("test_tiles"),
            {}};
  }
  static std::string storedHealth() {
    const auto text = platform::Preferences::instance().getString(kPrefHomeMapTileSourceHealth);
    if (!text) return "";
    return nlohmann::json::parse(*text).value("0.1", "");
  }

  testing::LocalHttpServer working;
  testing::LocalHttpServer failing;
  testing::LocalHttpServer stalled;
  int workingStatus = 200;
  std::chrono::milliseconds workingDelay{0};
  // An answer after 150 ms counts as slow, while a try is given up only at 400 ms or more, so
  // there is room for a tile that is late but still arrives. The 90 s penalty outlasts a test, so
  // a failed host stays at the end of the order throughout.
  RasterTileFetcher fetcher{1201, {.earlyTryLimit = 400ms, .lastTryLimit = 500ms, .pauseBetweenRounds = 1ms,
                                   .slowAnswer = 150ms, .subdomainPenalty = 90s}};
};

TEST_F(TileHostFetchTest, HostsRotateByTileAndRecentlyFailedOnesGoLast) {
  // x 1 + y 0: the rotation starts at the second host (500), then the stalled one, then the working one.
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(source(), 1, 0, 9, false, "")), "tile-a");
  // One request each shows that the tile was found within the first round: both bad hosts were
  // passed over once, and the working one ended the search.
  EXPECT_EQ(failing.requestCount("/t/9/1/0.png"), 1u);
  EXPECT_EQ(stalled.requestCount("/t/9/1/0.png"), 1u);
  EXPECT_EQ(working.requestCount("/t/9/1/0.png"), 1u);
  const auto& failures = fetcher.subdomainFailureTimes();
  // A failure is remembered per source and subdomain, under the URL template, "#" and the
  // subdomain, which here is the port.
  EXPECT_TRUE(failures.contains(source().urlTemplate + "#" + std::to_string(failing.port())));
  EXPECT_TRUE(failures.contains(source().urlTemplate + "#" + std::to_string(stalled.port())));
  EXPECT_FALSE(failures.contains(source().urlTemplate + "#" + std::to_string(working.port())));

  // x 2: the rotation would start at the stalled host; both failed hosts now wait at the end.
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(source(), 2, 0, 9, false, "")), "tile-b");
  // By rotation alone, 2 modulo 3 would choose the stalled host. That it and the failing host got
  // no request shows that the remembered failures outrank the rotation.
  EXPECT_EQ(stalled.requestCount("/t/9/2/0.png"), 0u);
  EXPECT_EQ(failing.requestCount("/t/9/2/0.png"), 0u);
  EXPECT_EQ(working.requestCount("/t/9/2/0.png"), 1u);
}

TEST_F(TileHostFetchTest, TheStoredHealthFollowsHowTheHostAnswers) {
  std::map<std::string, int> usage;
  testing::ScopedPortFill usageFill(mapEnginesShellPort, [&](MapEnginesShellPort& port) {
    port.recordProviderUsage = [&](std::string_view id, int count) { usage[std::string(id)] += count; };
  });
  // A source without subdomains has just this one host, so each change of health below comes from
  // it alone.
  const TileSourceDefinition host{working.url("/t/{z}/{x}/{y}.png"), {}, 18, 256, std::string("test_tiles"), {}};
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(host, 0, 0, 9, false, "")), "tile-c");
  EXPECT_EQ(storedHealth(), "working");
  // 250 ms lies between the slow mark of 150 ms and the try limit of 400 ms, so the tile still
  // arrives.
  workingDelay = 250ms;
  testing::runTask(fetcher.fetchRasterTile(host, 0, 0, 9, false, ""));
  EXPECT_EQ(storedHealth(), "slow") << "an answer after the slow-answer time";
  EXPECT_EQ(tileHostHealthOf("127.0.0.1"), HomeMapTileSourceHostHealth::slow);
  workingDelay = 0ms;
  testing::runTask(fetcher.fetchRasterTile(host, 0, 0, 9, false, ""));
  EXPECT_EQ(storedHealth(), "working") << "a quick answer marks it working again";
  workingStatus = 500;
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(host, 0, 0, 9, false, "")), std::nullopt);
  EXPECT_EQ(storedHealth(), "unreachable") << "every try failed";
  // Three tiles arrived; they reach the usage counters as one batch.
  flushTileUsage();
  // The quick, the slow and the second quick fetch each brought a tile. The fourth got only errors
  // and is not counted.
  EXPECT_EQ(usage["test_tiles"], 3);
}

TEST_F(TileHostFetchTest, EachDistinctFailureIsLoggedOnce) {
  testing::LogCapture log;
  const TileSourceDefinition broken{failing.url("/t/{z}/{x}/{y}.png"), {}, 18, 256, std::string("test_tiles"), {}};
  // The first two fetches fail in the same way at zoom 9 and share one log line. The third differs
  // only in its zoom, which is enough for a line of its own.
  testing::runTask(fetcher.fetchRasterTile(broken, 1, 0, 9, false, ""));
  testing::runTask(fetcher.fetchRasterTile(broken, 1, 0, 9, false, ""));
  testing::runTask(fetcher.fetchRasterTile(broken, 1, 0, 10, false, ""));
  const auto lines = log.lines();
  const auto count = [&](const std::string& text) { return std::count(lines.begin(), lines.end(), text); };
  EXPECT_EQ(count("URL tile source test_tiles failed at z9 with HTTP 500"), 1);
  EXPECT_EQ(count("URL tile source test_tiles failed at z10 with HTTP 500"), 1) << "another zoom is logged again";
  EXPECT_EQ(failing.requestCount("/t/9/1/0.png"), 2u) << "an HTTP error on the only host ends after one round";

  const TileSourceDefinition late{stalled.url("/t/{z}/{x}/{y}.png"), {}, 18, 256, std::nullopt, {}};
  // The failure count runs on for the whole process, so only its rise is compared. Three time-outs
  // add 3 to it but leave a single log line.
  const int exceptionsBefore = tileNetworkFailureCount();
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(late, 1, 0, 9, false, "")), std::nullopt);
  EXPECT_EQ(tileNetworkFailureCount(), exceptionsBefore + 3) << "time-outs earn all three rounds";
  const auto after = log.lines();
  // Only the start of the line is compared, so the rest of its text is left open.
  const auto timeouts = std::count_if(after.begin(), after.end(), [](const std::string& line) {
    return line.rfind("URL tile source 127.0.0.1 failed at z9 after ", 0) == 0;
  });
  EXPECT_EQ(timeouts, 1) << "labelled by the host without a provider key, logged once";
}

// The key has to match in full: plain "google" does not count, and neither does a source without a
// key, even though all four share the same URL.
TEST(GoogleTileSourceTest, OnlyTheTwoGoogleProviderKeysAreGoogleSources) {
  for (const auto& [key, google] : std::vector<std::pair<std::optional<std::string>, bool>>{
           {"google_china_tiles", true}, {"google_official_tiles", true}, {"google", false}, {std::nullopt, false}}) {
    EXPECT_EQ(isGoogleTileSource({"https://x/{z}/{x}/{y}", {}, 18, 256, key, {}}), google) << key.value_or("none");
  }
}

}  // namespace
}  // namespace orvane::map
