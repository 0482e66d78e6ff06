#include "map/engines/raster_tile_fetcher.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr RasterTileTiming kQuick{1000ms, 1000ms, 1ms};

class RasterTileFetcherTest : public ::testing::Test {
 protected:
  TileSourceDefinition localSource(std::string path = "/t/{z}/{x}/{y}.png") const {
    return TileSourceDefinition{server.url(path), {}, 18, 256, std::nullopt, {}};
  }

  QTemporaryDir dir;
  testing::LocalHttpServer server;
};

TEST_F(RasterTileFetcherTest, CachesInMemoryAndOnDisk) {
  server.route("GET", "/t/3/1/2.png", {.body = "tile-bytes"});
  RasterTileFetcher fetcher(dir.path().toStdString(), 1200, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 1, 2, 3, true, "osm")), "tile-bytes");
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 1, 2, 3, true, "osm")), "tile-bytes");
  EXPECT_EQ(server.requestCount("/t/3/1/2.png"), 1u) << "the second answer came from memory";
  EXPECT_EQ(server.requests().front().header("User-Agent").value_or("").rfind("OrvaneViviz/1.2.1", 0), 0u);

  // A new fetcher (a new run) finds the tile on disk.
  RasterTileFetcher later(dir.path().toStdString(), 1200, kQuick);
  EXPECT_EQ(testing::runTask(later.fetchRasterTile(localSource(), 1, 2, 3, true, "osm")), "tile-bytes");
  EXPECT_EQ(server.requestCount("/t/3/1/2.png"), 1u);
  EXPECT_EQ(later.memoryCacheSize(), 1u);
}

TEST_F(RasterTileFetcherTest, MemoryCacheDropsTheLeastRecentTile) {
  for (int x = 0; x < 3; ++x) server.route("GET", "/t/1/" + std::to_string(x) + "/0.png", {.body = "b"});
  RasterTileFetcher fetcher(dir.path().toStdString() + "/none", 2, kQuick);
  for (int x : {0, 1}) testing::runTask(fetcher.fetchRasterTile(localSource(), x, 0, 1, true, ""));
  EXPECT_TRUE(fetcher.memoryCached("", 0, 0, 1)) << "touching tile 0 makes tile 1 the oldest";
  testing::runTask(fetcher.fetchRasterTile(localSource(), 2, 0, 1, true, ""));
  EXPECT_TRUE(fetcher.memoryCached("", 0, 0, 1));
  EXPECT_FALSE(fetcher.memoryCached("", 1, 0, 1));
  EXPECT_EQ(fetcher.memoryCacheSize(), 2u);
  fetcher.clearMemoryCache();
  EXPECT_EQ(fetcher.memoryCacheSize(), 0u);
}

TEST_F(RasterTileFetcherTest, TriesEveryHostForThreeRoundsThenTheDiskCopy) {
  std::map<std::string, int> asked;
  for (std::string host : {"a", "b"}) {
    server.route("GET", "/" + host + "/5/0/0.png", [&asked, host](const testing::RecordedRequest&) {
      ++asked[host];
      return testing::LocalHttpServer::Response{.status = 503};
    });
  }
  TileSourceDefinition source{server.url("/{s}/{z}/{x}/{y}.png"), {"a", "b"}, 18, 256, std::nullopt, {}};
  RasterTileFetcher fetcher(dir.path().toStdString(), 1200, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(source, 0, 0, 5, true, "s")), std::nullopt);
  EXPECT_EQ(asked["a"], 3);
  EXPECT_EQ(asked["b"], 3);

  server.route("GET", "/b/5/0/0.png", {.body = "from-b"});
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(source, 0, 0, 5, true, "s")), "from-b");
  fetcher.clearMemoryCache();
  server.route("GET", "/b/5/0/0.png", {.status = 500});
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(source, 0, 0, 5, false, "s")), "from-b")
      << "nothing answered: the disk copy";
}

TEST_F(RasterTileFetcherTest, NothingAboveTheMaximumZoomAndEmptyBodiesFail) {
  server.route("GET", "/t/19/0/0.png", {.body = "x"});
  server.route("GET", "/t/4/0/0.png", {.body = ""});
  RasterTileFetcher fetcher(dir.path().toStdString(), 1200, kQuick);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 0, 0, 19, true, "z")), std::nullopt);
  EXPECT_EQ(server.requestCount("/t/19/0/0.png"), 0u);
  EXPECT_EQ(testing::runTask(fetcher.fetchRasterTile(localSource(), 0, 0, 4, true, "z")), std::nullopt);
}

}  // namespace
}  // namespace orvane::map
