/*
 * Checks the queue that takes fetched raster tiles to the offline packs. Tiles enter it through a
 * real fetch from a local server or by direct capture calls, and the tests look at the number
 * pending or drain the queue and read the tiles back. Queue and blocked keys are shared by the
 * whole process, so each test has to leave them as it found them.
 */
#include "geodata/offline_packs/offline_tile_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/raster_tile_fetcher.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr RasterTileTiming kQuick{1000ms, 1000ms, 1ms};

// The capture queue between the raster tile fetch and the offline packs.
class OfflineTileCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override { geodata::resetMbtilesStores(); }
  void TearDown() override {
    // Pending writes go first, so that none lands in the stores after the reset. The last test
    // does leave one in the queue.
    geodata::dropPendingOfflineTileWrites({"osm"});
    geodata::resetMbtilesStores();
  }
  void drain() {
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(testing::runLoopUntil([] { return geodata::pendingOfflineTileWrites() == 0; }, 30s));
    testing::runTask(geodata::drainOfflineTileWrites());
  }

  testing::LocalHttpServer server;
};

TEST_F(OfflineTileCaptureTest, AFetchedTileCapturedTwiceWhileQueuedIsWrittenOnce) {
  server.route("GET", "/t/12/2100/1400.png", {.body = "harbour"});
  const TileSourceDefinition source{server.url("/t/{z}/{x}/{y}.png"), {}, 18, 256, std::nullopt, {}};
  RasterTileFetcher fetcher(10, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(source, 2100, 1400, 12, true, "osm")), "harbour");
  drain();
  EXPECT_EQ(geodata::readOfflineTileFor("osm", {2100, 1400, 12}), "harbour") << "the fetched tile was captured";

  geodata::captureOfflineTile("first", "osm", 2101, 1400, 12);
  // The key and tile are already queued, so this call is ignored and the first bytes win.
  geodata::captureOfflineTile("second", "osm", 2101, 1400, 12);
  EXPECT_EQ(geodata::pendingOfflineTileWrites(), 1u);
  drain();
  EXPECT_EQ(geodata::readOfflineTileFor("osm", {2101, 1400, 12}), "first");
}

TEST_F(OfflineTileCaptureTest, AFullQueueForgetsItsOldestTile) {
  // Queued in one turn of the loop, before the writer takes the first one.
  for (int x = 0; x <= static_cast<int>(geodata::kMaxPendingOfflineTileWrites); ++x) geodata::captureOfflineTile("t", "osm", x, 0, 12);
  EXPECT_EQ(geodata::pendingOfflineTileWrites(), geodata::kMaxPendingOfflineTileWrites);
  drain();
  EXPECT_FALSE(geodata::readOfflineTileFor("osm", {0, 0, 12})) << "the oldest capture was dropped";
  EXPECT_EQ(geodata::readOfflineTileFor("osm", {1, 0, 12}), "t");
  EXPECT_EQ(geodata::readOfflineTileFor("osm", {static_cast<int>(geodata::kMaxPendingOfflineTileWrites), 0, 12}), "t");
}

TEST_F(OfflineTileCaptureTest, NothingIsCapturedWhileEveryCacheIsCleared) {
  geodata::blockOfflineStoreKey("*");
  // Captures made during the block are dropped, not kept for later: the count is still 0 after the
  // unblock.
  geodata::captureOfflineTile("t", "osm", 5, 5, 12);
  EXPECT_EQ(geodata::pendingOfflineTileWrites(), 0u);
  geodata::unblockOfflineStoreKey("*");
  geodata::captureOfflineTile("", "osm", 5, 5, 12);
  // Zooms 6 and 22 lie just outside the range; zoom 7 below is its lowest accepted value.
  geodata::captureOfflineTile("t", "osm", 5, 5, 6);
  geodata::captureOfflineTile("t", "osm", 5, 5, 22);
  EXPECT_EQ(geodata::pendingOfflineTileWrites(), 0u) << "empty bytes and zooms outside 7 to 21 are not captured";
  geodata::captureOfflineTile("t", "osm", 5, 5, 7);
  EXPECT_EQ(geodata::pendingOfflineTileWrites(), 1u);
}

}  // namespace
}  // namespace orvane::map
