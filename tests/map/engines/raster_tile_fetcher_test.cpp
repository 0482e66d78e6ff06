/*
 * Tests the fetcher that gets raster tiles over HTTP, with a memory cache and an offline cache on
 * disk behind it. Each test sets routes on a local server, fetches by x, y and zoom, and then
 * checks the bytes, the requests that arrived and the failure records kept along the way. Those
 * records (failure times per subdomain, network failures, host health and the Google failure
 * streak) decide the order of later tries or feed other parts of the map. Offline writes are
 * queued, so a test that needs the tile on disk must drain them first.
 */
#include "map/engines/raster_tile_fetcher.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/google_tile_host.h"
#include "geodata/offline_packs/offline_tile_capture.h"
#include "map/engines/ports.h"
#include "map/state/tile_source_host_health.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using Response = testing::LocalHttpServer::Response;

// The first value is the time-out of the earlier passes and the second that of the last one. A
// second is ample for a local server, so tests using this see HTTP answers and not time-outs.
constexpr RasterTileTiming kQuick{1000ms, 1000ms, 1ms};

class RasterTileFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The offline stores and the Google host state are shared by the whole process, so both start
    // clean here; otherwise a tile or a failure from another test could change the result.
    geodata::resetMbtilesStores();
    resetGoogleTileHostForTesting();
  }
  void TearDown() override { geodata::resetMbtilesStores(); }

  // The source has no subdomains and a maximum zoom of 18. The path puts zoom first, whereas
  // fetches take x, y, zoom: a fetch of 1, 2, 8 asks for /t/8/1/2.png.
  TileSourceDefinition localSource(std::string path = "/t/{z}/{x}/{y}.png") const {
    return TileSourceDefinition{server.url(path), {}, 18, 256, std::nullopt, {}};
  }
  // Waits until the offline cache writer has stored every queued tile.
  void drainOfflineWrites() {
    ASSERT_TRUE(testing::runLoopUntil([] { return geodata::pendingOfflineTileWrites() == 0; }, 30s));
    testing::runTask(geodata::drainOfflineTileWrites());
  }

  testing::LocalHttpServer server;
};

TEST_F(RasterTileFetcherTest, CachesInMemoryAndInTheOfflineCache) {
  server.route("GET", "/t/8/1/2.png", {.body = "tile-bytes"});
  RasterTileFetcher fetcher(1201, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 1, 2, 8, true, "osm")), "tile-bytes");
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 1, 2, 8, true, "osm")), "tile-bytes");
  EXPECT_EQ(server.requestCount("/t/8/1/2.png"), 1u) << "the second answer came from memory";
  // rfind with position 0 can match only at the start, so this is a prefix test. A missing header
  // becomes an empty string and fails it.
  EXPECT_EQ(server.requests().front().header("User-Agent").value_or("").rfind("OrvaneViviz/1.2.1", 0), 0u);
  // Without this the tile might still be queued when the folder is checked and the stores are
  // reset.
  drainOfflineWrites();
  EXPECT_TRUE(std::filesystem::exists(geodata::mbtilesFolderFor("osm"))) << "the tile went into an MBTiles pack";

  // A new fetcher (a new run) finds the tile in the offline cache.
  geodata::resetMbtilesStores();
  RasterTileFetcher later(1201, kQuick);
  EXPECT_EQ(testing::runTask(later.fetchRasterTile(localSource(), 1, 2, 8, true, "osm")), "tile-bytes");
  // Still one request, though the new fetcher began with empty memory, so the bytes came from the
  // pack.
  EXPECT_EQ(server.requestCount("/t/8/1/2.png"), 1u);
  // A tile read from the offline cache is also put in memory.
  EXPECT_EQ(later.memoryCacheSize(), 1u);
}

TEST_F(RasterTileFetcherTest, TilesOutsideTheOfflineZoomsAreNotWrittenToDisk) {
  server.route("GET", "/t/3/1/2.png", {.body = "low"});
  RasterTileFetcher fetcher(1201, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 1, 2, 3, true, "osm")), "low");
  // Caching is on and a store key is given, yet zoom 3 queues no write, unlike zoom 8 in the test
  // above.
  EXPECT_EQ(geodata::pendingOfflineTileWrites(), 0u);
}

TEST_F(RasterTileFetcherTest, MemoryCacheDropsTheLeastRecentTile) {
  for (int x = 0; x < 3; ++x) server.route("GET", "/t/1/" + std::to_string(x) + "/0.png", {.body = "b"});
  // Room for two tiles. After loading 0 and 1, the lookup of 0 makes it the newer, so loading 2
  // pushes out 1 and leaves 0 and 2.
  RasterTileFetcher fetcher(2, kQuick);
  for (int x : {0, 1}) testing::runTask(fetcher.fetchRasterTile(localSource(), x, 0, 1, true, ""));
  EXPECT_TRUE(fetcher.memoryCached(localSource(), 0, 0, 1)) << "touching tile 0 makes tile 1 the oldest";
  testing::runTask(fetcher.fetchRasterTile(localSource(), 2, 0, 1, true, ""));
  EXPECT_TRUE(fetcher.memoryCached(localSource(), 0, 0, 1));
  EXPECT_FALSE(fetcher.memoryCached(localSource(), 1, 0, 1));
  EXPECT_EQ(fetcher.memoryCacheSize(), 2u);
  fetcher.clearMemoryCache();
  EXPECT_EQ(fetcher.memoryCacheSize(), 0u);
}

TEST_F(RasterTileFetcherTest, HttpErrorsOnEverySubdomainCostOnePass) {
  std::vector<std::string> asked;
  for (std::string host : {"a", "b"}) {
    // The host is captured by value because the loop variable is gone by the time a request
    // arrives.
    server.route("GET", "/" + host + "/5/0/0.png", [&asked, host](const testing::RecordedRequest&) {
      asked.push_back(host);
      return Response{.status = 404};
    });
  }
  TileSourceDefinition source{server.url("/{s}/{z}/{x}/{y}.png"), {"a", "b"}, 18, 256, std::nullopt, {}};
  RasterTileFetcher fetcher(1201, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(source, 0, 0, 5, true, "s")), std::nullopt);
  // An HTTP error is a definite answer, so no second pass follows: two hosts, two requests.
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(fetcher.subdomainFailureTimes().size(), 2u);
}

TEST_F(RasterTileFetcherTest, ARecentlyFailedSubdomainIsTriedLast) {
  std::vector<std::string> asked;
  for (std::string host : {"0", "1", "2", "3"}) {
    server.route("GET", "/" + host + "/5/0/0.png", [&asked, host](const testing::RecordedRequest&) {
      asked.push_back(host);
      return Response{.status = 404};
    });
  }
  TileSourceDefinition source{server.url("/{s}/{z}/{x}/{y}.png"), {"0", "1", "2", "3"}, 18, 256, std::nullopt, {}};
  RasterTileFetcher fetcher(1201, kQuick);
  // Failure times are set by hand, as real ones would need long waits. Subdomain 1 failed 30 s ago
  // and moves to the end; the failure of 2, at 100 s, has expired, so it keeps its place.
  fetcher.subdomainFailureTimes()[source.urlTemplate + "#1"] = std::chrono::steady_clock::now() - 30s;
  fetcher.subdomainFailureTimes()[source.urlTemplate + "#2"] = std::chrono::steady_clock::now() - 100s;
  testing::runTask(fetcher.fetchRasterTile(source, 0, 0, 5, false, ""));
  EXPECT_EQ(asked, (std::vector<std::string>{"0", "2", "3", "1"})) << "a failure 100 s ago no longer counts";
}

TEST_F(RasterTileFetcherTest, TransportErrorsEarnMorePassesAndTheLastOneWaitsLonger) {
  int asked = 0;
  server.route("GET", "/slow/6/0/0.png", [&asked](const testing::RecordedRequest&) {
    ++asked;
    return Response{.body = "late", .delay = 300ms};
  });
  // The answer takes 300 ms. The first two passes give up after 100 ms, while the last allows 2000
  // ms and gets it.
  const RasterTileTiming timing{100ms, 2000ms, 1ms};
  RasterTileFetcher fetcher(1201, timing);
  // The counter covers the whole process, so only its growth is compared: two passes timed out,
  // which adds 2.
  const int failuresBefore = tileNetworkFailureCount();
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource("/slow/{z}/{x}/{y}.png"), 0, 0, 6, false, "")),
            "late")
      << "the third pass allows the slow answer";
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(tileNetworkFailureCount(), failuresBefore + 2);
  EXPECT_TRUE(fetcher.subdomainFailureTimes().empty()) << "a source without subdomains records no failure time";
}

TEST_F(RasterTileFetcherTest, TheOfflineCopyAnswersWhenEveryTryFails) {
  server.route("GET", "/t/9/3/3.png", {.body = "cached"});
  RasterTileFetcher fetcher(1201, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 3, 3, 9, true, "topo")), "cached");
  drainOfflineWrites();
  // Memory would answer first, so it is emptied to leave the offline copy as the only source.
  fetcher.clearMemoryCache();
  // From here the server answers this path with an error, so any tile that still arrives comes
  // from the offline cache.
  server.route("GET", "/t/9/3/3.png", {.status = 500});
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 3, 3, 9, false, "topo")), std::nullopt)
      << "without use-cache nothing is read";
  geodata::blockOfflineStoreKey("topo");
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 3, 3, 9, true, "topo")), std::nullopt)
      << "a cache under clearing is not read";
  geodata::unblockOfflineStoreKey("topo");
  // Blocking only kept the copy from being read; once unblocked, the same tile is there again.
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 3, 3, 9, true, "topo")), "cached");
}

TEST_F(RasterTileFetcherTest, NothingAboveTheMaximumZoomAndEmptyBodiesFail) {
  // The server does have a tile at zoom 19, so the missing result and the request count of 0 come
  // from the zoom limit of 18 alone.
  server.route("GET", "/t/19/0/0.png", {.body = "x"});
  server.route("GET", "/t/4/0/0.png", {.body = ""});
  RasterTileFetcher fetcher(1201, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 0, 0, 19, true, "z")), std::nullopt);
  EXPECT_EQ(server.requestCount("/t/19/0/0.png"), 0u);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 0, 0, 4, true, "z")), std::nullopt);
}

TEST_F(RasterTileFetcherTest, AnAnswerWithoutContentIsToldFromAFailure) {
  using Kind = RasterTileAnswer::Kind;
  struct Case {
    Response response;
    Kind kind;
  };
  // A 204 and an empty 200 both mean that the host works but has no tile. HTTP errors and
  // time-outs are failures of the host.
  const std::vector<Case> cases{
      {{.body = "tile"}, Kind::tile},
      {{.status = 204}, Kind::noContent},
      {{.body = ""}, Kind::noContent},
      {{.status = 404}, Kind::failed},
      {{.status = 500}, Kind::failed},
      {{.status = 204, .delay = 500ms}, Kind::failed},  // the time-out comes first
  };
  // The provider key makes these fetches count towards the Google streak as well as the host
  // health.
  TileSourceDefinition google = localSource("/e/{z}/{x}/{y}.png");
  google.providerKey = "google_official_tiles";
  // Both time-outs are 100 ms, so the 500 ms answer is too late even for the last pass.
  RasterTileFetcher fetcher(1201, {100ms, 100ms, 1ms});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    server.route("GET", "/e/7/" + std::to_string(i) + "/0.png", cases[i].response);
    // Both records are cleared for each case, so the checks below see the effect of this one
    // fetch.
    tileSourceHostHealth().setValue({});
    resetGoogleTileHostForTesting();
    const RasterTileAnswer answer =
        testing::runTask(fetcher.fetchRasterTileAnswer(google, static_cast<int>(i), 0, 7, false, ""));
    EXPECT_EQ(answer.kind, cases[i].kind) << "case " << i;
    EXPECT_EQ(answer.bytes, cases[i].kind == Kind::tile ? "tile" : "") << "case " << i;
    const bool failed = cases[i].kind == Kind::failed;
    EXPECT_EQ(tileHostHealthOf("127.0.0.1") == HomeMapTileSourceHostHealth::unreachable, failed) << "case " << i;
    // The streak grows by one per failed fetch, not per try, so a time-out repeated over several
    // passes still gives 1.
    EXPECT_EQ(googleTileHostState().failureStreak, failed ? 1 : 0) << "case " << i;
    // Comes after the state checks because a second failed fetch would raise the streak again.
    // This call folds no content and failure into the same empty result.
    EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(google, static_cast<int>(i), 0, 7, false, "")).has_value(),
              cases[i].kind == Kind::tile)
        << "the map's fetch gets no tile either way, case " << i;
  }

  // The other hosts are still asked after an empty answer, and one may hold the tile.
  std::vector<std::string> asked;
  for (std::string host : {"a", "b"}) {
    server.route("GET", "/" + host + "/5/0/0.png", [&asked, host](const testing::RecordedRequest&) {
      asked.push_back(host);
      return host == "a" ? Response{.status = 204} : Response{.body = "from-b"};
    });
  }
  const TileSourceDefinition hosts{server.url("/{s}/{z}/{x}/{y}.png"), {"a", "b"}, 18, 256, std::nullopt, {}};
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTileAnswer(hosts, 0, 0, 5, false, "")),
            (RasterTileAnswer{Kind::tile, "from-b"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(fetcher.subdomainFailureTimes().empty()) << "an empty answer is no host failure";
}

TEST_F(RasterTileFetcherTest, GoogleTilesFeedTheFailureStreakAndUsageIsCounted) {
  std::map<std::string, int> usage;
  // Takes the place of the port's usage recorder for this test, adding up the reported counts by
  // provider.
  testing::ScopedPortFill usageFill(mapEnginesShellPort, [&](MapEnginesShellPort& port) {
    port.recordProviderUsage = [&](std::string_view id, int count) { usage[std::string(id)] += count; };
  });
  server.route("GET", "/g/2/0/0.png", {.status = 404});
  server.route("GET", "/g/2/1/0.png", {.body = "g"});
  TileSourceDefinition google = localSource("/g/{z}/{x}/{y}.png");
  google.providerKey = "google_china_tiles";
  RasterTileFetcher fetcher(1201, kQuick);
  // Each of these two fetches meets a 404, and each adds one to the streak.
  testing::runTask(fetcher.fetchRasterTile(google, 0, 0, 2, false, ""));
  testing::runTask(fetcher.fetchRasterTile(google, 0, 0, 2, false, ""));
  EXPECT_EQ(googleTileHostState().failureStreak, 2);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(google, 1, 0, 2, false, "")), "g");
  EXPECT_EQ(googleTileHostState().failureStreak, 0) << "a Google tile that arrives ends the streak";
  testing::runTask(fetcher.fetchRasterTile(google, 1, 0, 2, true, ""));
  // Usage is gathered first and reported on a flush, so the map is read only afterwards.
  flushTileUsage();
  // Four fetches give a count of 2, so it is not one per fetch: two met a 404 and two asked for
  // the tile that arrives.
  EXPECT_EQ(usage["google_china_tiles"], 2);
}

}  // namespace
}  // namespace orvane::map
