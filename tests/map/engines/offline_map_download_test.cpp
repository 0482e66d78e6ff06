#include "map/engines/offline_map_download.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "geodata/offline_packs/mbtiles_store.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/offline_map_coverage.h"
#include "map/engines/offline_pack_expansion.h"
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

  TileSourceBinding binding(std::string id = "osmTest") const {
    return {{server.url("/tiles?z={z}&x={x}&y={y}"), {}, 8, 256, std::nullopt, {}}, std::move(id), true};
  }
  std::vector<OfflinePackJob> jobs(std::string id = "osmTest") const {
    // A box inside the cell 7/52/18 (77.47 to 78.06 N, 33.75 to 30.94 W).
    return testing::runTask(expandOfflinePackJobs({.south = 77.6, .west = -33.5, .north = 77.9, .east = -31.5},
                                                  {.overview = true}, binding(std::move(id))));
  }
  OfflineMapDownload::Options quick() const { return {.tilesInFlight = 3, .tilesPerTransaction = 2, .timing = {500ms, 500ms, 1ms}}; }

  testing::LocalHttpServer server;
  int served = 0;
  std::chrono::milliseconds delay{0};
};

bool packComplete(const std::filesystem::path& pack) {
  SQLite::Database database(pack.string(), SQLite::OPEN_READONLY);
  return geodata::mbtilesPackComplete(database);
}

TEST_F(OfflineMapDownloadTest, WritesEachPackAndMarksItCompleteOnlyWithoutFailedTiles) {
  const auto planned = jobs();
  ASSERT_EQ(planned.size(), 1u);
  EXPECT_EQ(planned[0].name, "070034001208") << "the overview pack of tile 7/52/18, clipped at zoom 8";
  EXPECT_EQ(planned[0].tiles.size(), 5u);
  std::vector<bool> told;
  auto options = quick();
  options.onTileDone = [&](bool ok) { told.push_back(ok); };
  std::vector<std::string> started;
  options.onJobStart = [&](const OfflinePackJob& job) { started.push_back(job.name); };
  OfflineMapDownload download(planned, options);
  const OfflineDownloadProgress done = testing::runTask(download.run());
  EXPECT_EQ(done.state, OfflineDownloadState::finished);
  EXPECT_EQ(done.tilesDone, 5u);
  EXPECT_EQ(done.failedTiles, 1u) << "the HTML answer is no tile";
  EXPECT_EQ(done.jobsDone, 1u);
  EXPECT_EQ(std::count(told.begin(), told.end(), false), 1);
  EXPECT_EQ(told.size(), 5u);
  EXPECT_EQ(started, std::vector<std::string>{"070034001208"});
  const auto folder = geodata::mbtilesFolderFor("osmTest");
  const auto pack = folder / "070034001208.mbtiles";
  EXPECT_EQ(download.lastPackPath(), pack.string());
  EXPECT_EQ(tileRows(pack), 4);
  EXPECT_FALSE(packComplete(pack)) << "a pack with a failed tile is not complete";
  EXPECT_FALSE(std::filesystem::exists(folder / "070034001208.mbtiles.part"));
  // Its cell is drawn on the coverage grid of the folder.
  EXPECT_EQ(testing::runTask(platform::runInBackground([folder] { return offlineMapCoverageCellsIn(folder); })).size(),
            1u);

  // The same pack again from a source whose tiles all arrive.
  server.route("GET", "/tiles", [](const testing::RecordedRequest&) { return Response{.body = kPng}; });
  OfflineMapDownload again(jobs(), quick());
  EXPECT_EQ(testing::runTask(again.run()).failedTiles, 0u);
  EXPECT_EQ(tileRows(pack), 5);
  EXPECT_TRUE(packComplete(pack));
}

TEST_F(OfflineMapDownloadTest, ACancelledDownloadLeavesNoPackAndKeepsTheOldOne) {
  OfflineMapDownload first(jobs(), quick());
  testing::runTask(first.run());
  const auto pack = geodata::mbtilesFolderFor("osmTest") / "070034001208.mbtiles";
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
  EXPECT_NE(end.error.find("070034001208"), std::string::npos) << end.error;
}

TEST_F(OfflineMapDownloadTest, JobsCoverTheRequestedLevelsOfTheRegion) {
  TileSourceBinding deep = binding();
  deep.source.maxZoom = 18;
  // A box across the border of two overview packs and two detail packs.
  const common::GeoBox box{.south = 47.0, .west = -0.01, .north = 47.02, .east = 0.01};
  const auto both = testing::runTask(expandOfflinePackJobs(box, {.overview = true, .detail = true}, deep));
  ASSERT_EQ(both.size(), 4u);
  EXPECT_EQ(both[0].level, geodata::OfflineMapQuality::overview);
  EXPECT_EQ(both[1].level, geodata::OfflineMapQuality::overview);
  EXPECT_EQ(both[2].level, geodata::OfflineMapQuality::detail);
  EXPECT_EQ(both[2].packTile.zoom, 12);
  EXPECT_EQ(both[2].tiles.size(), 5461u) << "zooms 12 to 18 of one pack";
  EXPECT_EQ(both[2].name.size(), 10u) << "an unclipped job has the short name";
  EXPECT_TRUE(testing::runTask(expandOfflinePackJobs(box, {.overview = false, .detail = false}, deep)).empty());
  TileSourceBinding kept = binding();
  kept.offlineAllowed = false;
  EXPECT_TRUE(testing::runTask(expandOfflinePackJobs(box, {}, kept)).empty());
  EXPECT_EQ(testing::runTask(expandOfflinePackJobs({.south = 1, .west = 1, .north = 1, .east = 1}, {}, binding())).size(),
            1u)
      << "a box of no size still has the pack that holds it";
  EXPECT_TRUE(testing::runTask(offlineJobsForStyle(std::nullopt, box, {})).empty());
}

TEST_F(OfflineMapDownloadTest, TheGoogleSatelliteStyleDownloadsImageryThenCappedLabels) {
  const common::GeoBox box{.south = 47.0, .west = 0.01, .north = 47.02, .east = 0.02};
  const auto planned =
      testing::runTask(offlineJobsForStyle(HomeMapStyle::googleOfficialSatellite, box, {.overview = true, .detail = true}));
  ASSERT_EQ(planned.size(), 4u);
  EXPECT_EQ(planned[0].source.storeKey, "googleSatelliteImagery");
  EXPECT_FALSE(planned[0].emptyOk);
  EXPECT_EQ(planned[2].source.storeKey.rfind("googleLabels_", 0), 0u);
  EXPECT_TRUE(planned[2].emptyOk);
  EXPECT_EQ(planned[2].source.source.maxZoom, 14);
  EXPECT_EQ(planned[2].source.source.tileSize, 256);
  EXPECT_EQ(planned[3].topZoom(), 14) << "detail labels stop at zoom 14";
  EXPECT_EQ(planned[3].name.substr(10), "14") << "the clipped labels pack carries its top zoom";
  EXPECT_EQ(offlineTileCountForStyle(HomeMapStyle::googleOfficialSatellite, box, {.overview = true, .detail = true}),
            planned[0].tiles.size() + planned[1].tiles.size() + planned[2].tiles.size() + planned[3].tiles.size());
}

TEST_F(OfflineMapDownloadTest, ClearingAStyleRemovesItsFoldersAndPendingWrites) {
  const std::string labels = googleLabelsLayerId(mapLabelLanguage());
  for (const std::string& id : {std::string("googleSatelliteImagery"), labels, std::string("osmTest")}) {
    std::filesystem::create_directories(geodata::mbtilesFolderFor(id));
    std::ofstream(geodata::mbtilesFolderFor(id) / "070034001208.mbtiles") << "x";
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
