/*
 * Checks how terrain loads are shared, cached and retried, with a loader whose answers the test
 * releases by hand. A load runs up to the loader's wait at once, so the number of recorded calls
 * can be checked before the event loop turns. The test then completes an answer and runs the loop
 * until the outcomes are marked done. What the cache kept shows in whether a further load adds
 * another call.
 */
#include "weather/camera_cloud/cloud_terrain_cache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/completer.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using Mosaic = std::optional<geodata::TerrariumHeightGrid>;

// A loader whose answers the test gives: each call waits on its own completer.
struct ScriptedLoader {
  struct Call {
    double north = 0;
    double east = 0;
    double south = 0;
    double west = 0;
    platform::Completer<Mosaic> answer;
  };
  std::vector<Call> calls;

  CloudTerrainCache::MosaicLoader loader() {
    // The closure points at this ScriptedLoader, so each test declares the script before the cache
    // and thereby destroys it after.
    return [this](int zoom, double north, double east, double south, double west) -> QCoro::Task<Mosaic> {
      EXPECT_EQ(zoom, 8);
      calls.push_back({north, east, south, west, {}});
      // The completer is copied into the coroutine because another call may grow the vector and
      // move its elements while this one waits. Both copies stand for the same answer.
      platform::Completer<Mosaic> answer = calls.back().answer;
      co_return co_await answer;
    };
  }
};

// One height in every cell makes the expected ceiling easy to work out: it is 200 above the
// terrain, so 640 gives 840.
Mosaic flatMosaic(const CloudTerrainRegion& region, std::int16_t height) {
  geodata::TerrariumHeightGrid mosaic =
      geodata::makeTerrariumGrid(8, region.north, region.east, region.south, region.west);
  std::fill(mosaic.heights.begin(), mosaic.heights.end(), height);
  return mosaic;
}

struct Outcome {
  bool done = false;
  std::optional<CloudTerrainGrid> grid;
};

// The outcome is held by reference and must outlive the task. The flag is set after the grid, so
// done means that the grid can be read.
QCoro::Task<> keep(QCoro::Task<std::optional<CloudTerrainGrid>> load, Outcome& outcome) {
  outcome.grid = co_await load;
  outcome.done = true;
}

TEST(CloudTerrainCache, CamerasOfOneRegionShareTheLoadThenTheCachedGrid) {
  ScriptedLoader script;
  CloudTerrainCache cache(script.loader());
  const common::GeoPoint first{46.30, 7.70};
  const common::GeoPoint near{46.31, 7.71};
  Outcome a, b;
  auto runA = keep(cache.load(first), a);
  auto runB = keep(cache.load(near), b);
  ASSERT_EQ(script.calls.size(), 1u) << "one load for one region";
  const CloudTerrainRegion region = cloudTerrainRegion(first);
  EXPECT_DOUBLE_EQ(script.calls[0].north, region.north);
  EXPECT_DOUBLE_EQ(script.calls[0].west, region.west);
  script.calls[0].answer.complete(flatMosaic(region, 640));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return a.done && b.done; }));
  ASSERT_TRUE(a.grid && b.grid);
  EXPECT_DOUBLE_EQ(a.grid->ceiling, 840);
  EXPECT_EQ(a.grid->heights.size(), b.grid->heights.size());

  const auto cached = orvane::testing::runTask(cache.load(near));
  ASSERT_TRUE(cached);
  EXPECT_EQ(script.calls.size(), 1u) << "the cached grid answers at once";
}

TEST(CloudTerrainCache, AnotherRegionLoadsAgainAndAnOlderLoadIsStillCached) {
  ScriptedLoader script;
  CloudTerrainCache cache(script.loader());
  const common::GeoPoint alps{46.3, 7.7};
  const common::GeoPoint andes{-33.4, -70.6};
  Outcome a, b;
  auto runA = keep(cache.load(alps), a);
  auto runB = keep(cache.load(andes), b);
  ASSERT_EQ(script.calls.size(), 2u);
  // The answers come in the reverse order of the requests, to tell the load that finished last
  // from the one that was asked for last.
  script.calls[1].answer.complete(flatMosaic(cloudTerrainRegion(andes), 3000));
  script.calls[0].answer.complete(flatMosaic(cloudTerrainRegion(alps), 600));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return a.done && b.done; }));
  EXPECT_DOUBLE_EQ(b.grid->ceiling, 3200);
  // The Alps' load finished last, so its grid is the cached one.
  ASSERT_TRUE(orvane::testing::runTask(cache.load(alps)));
  // A third call here would mean that the Alps' grid had been loaded anew.
  EXPECT_EQ(script.calls.size(), 2u);
}

TEST(CloudTerrainCache, NoTilesOrAFailedLoadGiveNoGridAndTheNextCallTriesAgain) {
  ScriptedLoader script;
  CloudTerrainCache cache(script.loader());
  const common::GeoPoint camera{10, 10};
  Outcome a;
  auto runA = keep(cache.load(camera), a);
  script.calls[0].answer.complete(std::nullopt);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return a.done; }));
  EXPECT_FALSE(a.grid);

  Outcome b;
  auto runB = keep(cache.load(camera), b);
  // An answer without tiles is not cached, so the same camera reaches the loader a second time.
  ASSERT_EQ(script.calls.size(), 2u);
  // The error has to end inside load as an empty result. If it came out of load, keep would stop
  // before setting done and the wait below would fail.
  script.calls[1].answer.completeError(std::make_exception_ptr(std::runtime_error("tile host down")));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return b.done; }));
  EXPECT_FALSE(b.grid);
}

}  // namespace
}  // namespace orvane::weather
