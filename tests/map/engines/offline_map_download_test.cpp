#include "map/engines/offline_map_download.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/offline_map_coverage.h"
#include "map/engines/offline_style_tiles.h"
#include "map/engines/offline_tile_cache.h"
#include "map/engines/tile_catalogue_settings.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using Response = testing::LocalHttpServer::Response;

const std::string kPng("\x89PNG\r\n\x1a\n-tile-", 14);

int tileRows(const std::filesystem::path& pack) {
  SQLite::Database database(pack.string(), SQLite::OPEN_READONLY);
  return database.execAndGet("SELECT COUNT(*) FROM tiles").getInt();
}

// One overview cell (zoom 7, tile 52/18) of a local source that stops at zoom
// 8: five tiles per pack.
class OfflineMapDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    geodata::resetMbtilesStores();
    server.route("GET", "/tiles", [this](const testing::RecordedRequest& request) {
      ++served;
      if (request.query.find("z=8&x=105&y=37") != std::string::npos) return Response{.body = "<html>quota</html>"};
      return Response{.body = kPng, .delay = delay};
    });
  }
  void TearDown() override { geodata::resetMbtilesStores(); }

  OfflineLayer layer(std::string id = "osmTest") const {
    return {{server.url("/tiles?z={z}&x={x}&y={y}"), {}, 8, 256, std::nullopt, {}}, std::move(id), true};
  }
  std::vector<OfflineDownloadJob> jobs(std::string id = "osmTest") const {
    // A box inside the cell 7/52/18 (77.47 to 78.06 N, 33.75 to 30.94 W).
    return buildOfflineJobs({.south = 77.6, .west = -33.5, .north = 77.9, .east = -31.5}, {.overview = true},
                            layer(std::move(id)), false);
  }
  OfflineMapDownload::Options quick() const { return {.tilesInFlight = 3, .tilesPerTransaction = 2, .timing = {500ms, 500ms, 1ms}}; }

  testing::LocalHttpServer server;
  int served = 0;
  std::chrono::milliseconds delay{0};
};

TEST_F(OfflineMapDownloadTest, WritesEachCellIntoItsPackAndCountsBadTiles) {
  const auto planned = jobs();
  ASSERT_EQ(planned.size(), 1u);
  EXPECT_EQ(planned[0].key, "0700340012") << "the overview pack of tile 7/52/18";
  EXPECT_EQ(offlineJobTileCount(planned[0]), 5u);
  OfflineMapDownload download(planned, quick());
  const OfflineDownloadProgress done = testing::runTask(download.run());
  EXPECT_EQ(done.state, OfflineDownloadState::finished);
  EXPECT_EQ(done.tilesDone, 5u);
  EXPECT_EQ(done.failedTiles, 1u) << "the HTML answer is no tile";
  EXPECT_EQ(done.jobsDone, 1u);
  const auto folder = geodata::mbtilesFolderFor("osmTest");
  EXPECT_EQ(tileRows(folder / "0700340012.mbtiles"), 4);
  EXPECT_FALSE(std::filesystem::exists(folder / "0700340012.mbtiles.part"));
  // The tile cache reads the downloaded pack.
  EXPECT_EQ(readCachedOfflineTile("osmTest", 104, 36, 8), kPng);
  // Its cell is drawn on the coverage grid of the folder.
  EXPECT_EQ(testing::runTask(platform::runInBackground([folder] { return offlineMapCoverageCellsIn(folder); })).size(),
            1u);
}

TEST_F(OfflineMapDownloadTest, ACancelledDownloadLeavesNoPackAndKeepsTheOldOne) {
  OfflineMapDownload first(jobs(), quick());
  testing::runTask(first.run());
  const auto pack = geodata::mbtilesFolderFor("osmTest") / "0700340012.mbtiles";
  ASSERT_EQ(tileRows(pack), 4);

  delay = 100ms;
  OfflineMapDownload second(jobs(), quick());
  auto running = second.run();
  ASSERT_TRUE(testing::runLoopUntil([&] { return served > 6; }, 30s));
  second.cancel();
  const OfflineDownloadProgress end = testing::runTask(std::move(running));
  EXPECT_EQ(end.state, OfflineDownloadState::cancelled);
  EXPECT_EQ(end.jobsDone, 0u);
  EXPECT_FALSE(std::filesystem::exists(pack.string() + ".part"));
  EXPECT_EQ(tileRows(pack), 4) << "the earlier pack stays as it was";
}

TEST_F(OfflineMapDownloadTest, APackThatCannotBeWrittenStopsTheDownloadWithItsReason) {
  // A file where the layer folder should be.
  const auto folder = geodata::mbtilesFolderFor("blocked");
  std::filesystem::create_directories(folder.parent_path());
  { std::ofstream(folder.string()) << "x"; }
  OfflineMapDownload download(jobs("blocked"), quick());
  const OfflineDownloadProgress end = testing::runTask(download.run());
  EXPECT_EQ(end.state, OfflineDownloadState::failed);
  EXPECT_NE(end.error.find("0700340012"), std::string::npos) << end.error;
}

TEST_F(OfflineMapDownloadTest, JobsCoverTheRequestedTiersOfTheRegion) {
  const OfflineLayer osm = layer();
  OfflineLayer deep = osm;
  deep.source.maxZoom = 18;
  // A box across the border of two overview cells and four detail cells.
  const OfflineRegionBox box{.south = 47.0, .west = -0.01, .north = 47.02, .east = 0.01};
  const auto both = buildOfflineJobs(box, {.overview = true, .detail = true}, deep, false);
  ASSERT_EQ(both.size(), 4u);
  EXPECT_EQ(both[0].quality, geodata::OfflineMapQuality::overview);
  EXPECT_EQ(both[2].quality, geodata::OfflineMapQuality::detail);
  EXPECT_EQ(both[2].cell.zoom, 12);
  EXPECT_EQ(offlineJobTileCount(both[2]), 5461u) << "zooms 12 to 18 of one cell";
  EXPECT_TRUE(buildOfflineJobs(box, {.overview = false, .detail = false}, deep, false).empty());
  OfflineLayer kept = osm;
  kept.offlineAllowed = false;
  EXPECT_TRUE(buildOfflineJobs(box, {}, kept, false).empty());
  EXPECT_TRUE(buildOfflineJobs({.south = 1, .west = 1, .north = 1, .east = 2}, {}, osm, false).empty());
  EXPECT_TRUE(offlineJobsForStyle(std::nullopt, box, {}).empty());
}

TEST_F(OfflineMapDownloadTest, TheGoogleSatelliteStyleDownloadsImageryThenCappedLabels) {
  const OfflineRegionBox box{.south = 47.0, .west = 0.01, .north = 47.02, .east = 0.02};
  const auto planned = offlineJobsForStyle(HomeMapStyle::googleOfficialSatellite, box, {.overview = true, .detail = true});
  ASSERT_EQ(planned.size(), 4u);
  EXPECT_EQ(planned[0].layer.layerId, "googleSatelliteImagery");
  EXPECT_FALSE(planned[0].labels);
  EXPECT_EQ(planned[2].layer.layerId.rfind("googleLabels_", 0), 0u);
  EXPECT_TRUE(planned[2].labels);
  EXPECT_EQ(planned[2].layer.source.maxZoom, 14);
  EXPECT_EQ(planned[2].layer.source.tileSize, 256);
  EXPECT_EQ(planned[3].topZoom, 14) << "detail labels stop at zoom 14";
}

TEST_F(OfflineMapDownloadTest, ClearingAStyleRemovesItsFoldersAndPendingWrites) {
  const std::string labels = googleLabelsLayerId(mapLabelLanguage());
  for (const std::string& id : {std::string("googleSatelliteImagery"), labels, std::string("osmTest")}) {
    std::filesystem::create_directories(geodata::mbtilesFolderFor(id));
    std::ofstream(geodata::mbtilesFolderFor(id) / "0700340012.mbtiles") << "x";
  }
  captureOfflineTile(kPng, "googleSatelliteImagery", 1, 1, 9);
  captureOfflineTile(kPng, "osmTest", 1, 1, 9);
  const int generation = mapViewTileCacheGeneration().value();
  testing::runTask(clearOfflineStyleTiles(HomeMapStyle::googleSatellite));
  EXPECT_FALSE(std::filesystem::exists(geodata::mbtilesFolderFor("googleSatelliteImagery")));
  EXPECT_FALSE(std::filesystem::exists(geodata::mbtilesFolderFor(labels)));
  EXPECT_TRUE(std::filesystem::exists(geodata::mbtilesFolderFor("osmTest")));
  EXPECT_EQ(mapViewTileCacheGeneration().value(), generation + 2) << "both Google layers are forgotten by the views";
  EXPECT_FALSE(geodata::offlineStoreKeyBlocked("googleSatelliteImagery"));
  testing::runTask(drainOfflineTileWrites());
  EXPECT_EQ(pendingOfflineTileWrites(), 0u);
}

TEST_F(OfflineMapDownloadTest, ALayerIdWithASlashClearsTheFolderOfItsSafeName) {
  std::filesystem::create_directories(geodata::mbtilesFolderFor("a_b"));
  testing::runTask(deleteOfflinePackFolders({"a/b"}));
  EXPECT_FALSE(std::filesystem::exists(geodata::mbtilesFolderFor("a_b")));
  testing::runTask(deleteCacheFolder(geodata::mbtilesFolderFor("never_made")));
}

}  // namespace
}  // namespace orvane::map
