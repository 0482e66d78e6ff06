/*
 * Expands map regions into pack jobs, downloads them from a local HTTP server and checks the
 * counts, the rows and the completeness mark of the MBTiles files that result. Most download tests
 * share one small case: a single overview pack of five tiles, one of which the default route
 * answers with HTML, so a plain run ends with four rows and one failure. The tests run the
 * coroutines to their end, or keep the running task when they must cancel or hold it midway. The
 * later tests leave the download aside and check how regions, markers and styles become jobs, and
 * how clearing removes layer folders.
 */
#include "map/engines/offline_map_download.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

#include "geodata/offline_packs/mbtiles_store.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/offline_map_coverage.h"
#include "map/engines/offline_pack_expansion.h"
#include "map/engines/ports.h"
#include "map/engines/offline_style_tiles.h"
#include "geodata/offline_packs/offline_tile_capture.h"
#include "map/engines/tile_catalogue_settings.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using Response = testing::LocalHttpServer::Response;

// The length is explicit: 8 bytes of PNG signature and 6 of filler. The signature is what sets
// this body apart from the HTML answer, which counts as a failed tile.
const std::string kPng("\x89PNG\r\n\x1a\n-tile-", 14);

// A read-only open does not create the file, so a missing pack throws here instead of counting as
// 0 rows.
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
    // Counts requests that reach the server, not tiles stored. The delay is read at each request,
    // so a test can slow the server between two downloads.
    server.route("GET", "/tiles", [this](const testing::RecordedRequest& request) {
      ++served;
      if (request.query.find("z=8&x=105&y=37") != std::string::npos) return Response{.body = "<html>quota</html>"};
      return Response{.body = kPng, .delay = delay};
    });
  }
  void TearDown() override { geodata::resetMbtilesStores(); }

  // The handlers look for text such as "z=8&x=105&y=37" in the query, so the order of the
  // placeholders here must match theirs. The maximum zoom of 8 limits the overview pack to tile
  // 7/52/18 and its four children, x 104 to 105 and y 36 to 37. Tests that need deeper packs raise
  // source.maxZoom on the returned copy.
  TileSourceBinding binding(std::string id = "osmTest") const {
    return {{server.url("/tiles?z={z}&x={x}&y={y}"), {}, 8, 256, std::nullopt, {}}, std::move(id), true};
  }
  std::vector<OfflinePackJob> jobs(std::string id = "osmTest") const {
    // A box inside the cell 7/52/18 (77.47 to 78.06 N, 33.75 to 30.94 W).
    return testing::runTask(expandOfflinePackJobs({.south = 77.6, .west = -33.5, .north = 77.9, .east = -31.5},
                                                  {.overview = true}, binding(std::move(id))));
  }
  // With two tiles per transaction, even this five-tile pack takes more than one transaction.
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
  // The name is the zoom in two digits, then x and y in four hexadecimal digits each, then the top
  // zoom if the pack is clipped: 07, 0034 (52), 0012 (18), 08.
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
  // tilesDone includes the failed tile, and the job counts as done although its pack is
  // incomplete. Only the completeness mark in the file tells the two outcomes apart.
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

  // The same pack again from a source whose tiles all arrive: only the missing tile is fetched.
  int servedAgain = 0;
  // Takes the place of the fixture's route, so tile 8/105/37 now gets a PNG. The separate counter
  // sees the second run only.
  server.route("GET", "/tiles", [&servedAgain](const testing::RecordedRequest&) {
    ++servedAgain;
    return Response{.body = kPng};
  });
  OfflineMapDownload again(jobs(), quick());
  const OfflineDownloadProgress second = testing::runTask(again.run());
  EXPECT_EQ(second.failedTiles, 0u);
  // The four tiles already stored count as done without a request, so the total is again 5
  // although only one was fetched.
  EXPECT_EQ(second.tilesDone, 5u);
  EXPECT_EQ(servedAgain, 1) << "tiles already in the pack are not fetched again";
  EXPECT_EQ(tileRows(pack), 5);
  EXPECT_TRUE(packComplete(pack));
}

TEST_F(OfflineMapDownloadTest, TilesAnsweredWithoutContentAreDoneAndLeaveThePackComplete) {
  // Two of the five tiles have no content (a 204 and an empty 200); the fifth answers `last`.
  Response last{.status = 204};
  // The handler holds last by reference, so the loop below changes the answer of tile 8/105/37
  // without a new route. Tiles 7/52/18 and 8/104/37 get a PNG, which gives the two rows expected
  // in each case.
  server.route("GET", "/tiles", [&last](const testing::RecordedRequest& request) {
    if (request.query.find("z=8&x=104&y=36") != std::string::npos) return Response{.status = 204};
    if (request.query.find("z=8&x=105&y=36") != std::string::npos) return Response{.body = ""};
    if (request.query.find("z=8&x=105&y=37") != std::string::npos) return last;
    return Response{.body = kPng};
  });
  const auto pack = geodata::mbtilesFolderFor("osmTest") / "070034001208.mbtiles";
  struct Case {
    Response last;
    std::size_t failed;
    int rows;
    bool complete;
  };
  // A 204 is an answer without content and leaves the pack complete. A 404 or 500 is a failure and
  // keeps the mark off, though the rows are the same.
  const std::vector<Case> cases{
      {{.status = 204}, 0, 2, true},
      {{.status = 404}, 1, 2, false},
      {{.status = 500}, 1, 2, false},
  };
  for (const Case& c : cases) {
    // A pack left by the case before would already hold both PNG tiles and, after the 204 case,
    // the completeness mark, so the next case would not start from nothing.
    std::filesystem::remove(pack);
    last = c.last;
    std::vector<bool> told;
    auto options = quick();
    options.onTileDone = [&](bool ok) { told.push_back(ok); };
    OfflineMapDownload download(jobs(), options);
    const OfflineDownloadProgress end = testing::runTask(download.run());
    SCOPED_TRACE("last tile answers HTTP " + std::to_string(c.last.status));
    EXPECT_EQ(end.state, OfflineDownloadState::finished);
    EXPECT_EQ(end.tilesDone, 5u);
    EXPECT_EQ(end.failedTiles, c.failed);
    EXPECT_EQ(told.size(), 5u);
    EXPECT_EQ(static_cast<std::size_t>(std::count(told.begin(), told.end(), false)), c.failed);
    EXPECT_EQ(tileRows(pack), c.rows) << "nothing is written for a tile without content";
    EXPECT_EQ(packComplete(pack), c.complete);
    EXPECT_EQ(download.lastPackPath(), pack.string());
  }
}

TEST_F(OfflineMapDownloadTest, ACancelledDownloadLeavesNoPackAndKeepsTheOldOne) {
  OfflineMapDownload first(jobs(), quick());
  testing::runTask(first.run());
  const auto pack = geodata::mbtilesFolderFor("osmTest") / "070034001208.mbtiles";
  ASSERT_EQ(tileRows(pack), 4);
  // Only the zoom-7 tile stays, so that the next download has tiles to fetch.
  SQLite::Database(pack.string(), SQLite::OPEN_READWRITE).exec("DELETE FROM tiles WHERE zoom_level = 8");

  // Slow answers leave time to cancel while requests are still open.
  delay = 100ms;
  OfflineMapDownload second(jobs(), quick());
  auto running = second.run();
  // The first run made five requests, one for each tile, so more than 6 means that at least two of
  // the second run have arrived.
  ASSERT_TRUE(testing::runLoopUntil([&] { return served > 6; }, 30s));
  second.cancel();
  const OfflineDownloadProgress end = testing::runTask(std::move(running));
  EXPECT_EQ(end.state, OfflineDownloadState::cancelled);
  EXPECT_EQ(end.jobsDone, 0u);
  EXPECT_FALSE(std::filesystem::exists(pack.string() + ".part"));
  // Tiles fetched before the cancel must not show up here: they would raise the count above the
  // one row that was left.
  EXPECT_EQ(tileRows(pack), 1) << "the earlier pack stays as it was";
}

TEST_F(OfflineMapDownloadTest, AHeldTileIsNeitherAskedForNorCountedUntilTheHoldEnds) {
  for (const bool cancelWhileHeld : {false, true}) {
    SCOPED_TRACE(cancelWhileHeld ? "cancelled while held" : "released");
    geodata::resetMbtilesStores();
    served = 0;
    // A deque: a release resumes a fetch at once, which may add its next hold.
    std::deque<platform::Completer<void>> held;
    auto options = quick();
    // Copies of a Completer share one state: completing the copy in held resumes the fetch that
    // waits on release.
    options.beforeTile = [&held]() -> QCoro::Task<> {
      platform::Completer<void> release;
      held.push_back(release);
      co_await release;
    };
    OfflineMapDownload download(jobs(), options);
    auto running = download.run();
    // Each of the three fetches in flight waits before its first tile.
    ASSERT_TRUE(testing::runLoopUntil([&] { return held.size() == 3; }, 30s));
    // Three fetches are waiting, yet nothing has been requested or counted, so the hook runs
    // before both.
    EXPECT_EQ(served, 0);
    EXPECT_EQ(download.progress().value().tilesDone, 0u);
    EXPECT_EQ(download.progress().value().failedTiles, 0u);
    // The cancel comes while all three fetches are still held, so each finds it only when it is
    // released. That makes the expected request count exactly 0.
    if (cancelWhileHeld) download.cancel();
    // Each release lets one fetch take one tile, which then waits again.
    ASSERT_TRUE(testing::runLoopUntil(
        [&] {
          // Walks by index and reads size() anew on each pass, because complete() can add a hold
          // at the back, which would invalidate deque iterators. Completers from earlier rounds
          // stay in the deque and are skipped, so none is completed twice.
          for (std::size_t i = 0; i < held.size(); ++i) {
            if (!held[i].isCompleted()) held[i].complete();
          }
          return download.progress().value().state != OfflineDownloadState::running;
        },
        30s));
    const OfflineDownloadProgress end = testing::runTask(std::move(running));
    if (cancelWhileHeld) {
      EXPECT_EQ(end.state, OfflineDownloadState::cancelled);
      EXPECT_EQ(served, 0) << "no tile asked for after the cancel";
    } else {
      EXPECT_EQ(end.state, OfflineDownloadState::finished);
      EXPECT_EQ(end.tilesDone, 5u);
      // One request for each tile: the HTML answer is counted as failed and not asked for again.
      EXPECT_EQ(served, 5);
    }
  }
}

TEST_F(OfflineMapDownloadTest, APackThatCannotBeWrittenStopsTheDownloadWithItsReason) {
  // A file where the layer folder should be.
  const auto folder = geodata::mbtilesFolderFor("blocked");
  // The parent must exist first, or the stream below would fail silently and leave no file in the
  // way.
  std::filesystem::create_directories(folder.parent_path());
  { std::ofstream(folder.string()) << "x"; }
  OfflineMapDownload download(jobs("blocked"), quick());
  const OfflineDownloadProgress end = testing::runTask(download.run());
  // A write error does not escape from run() as an exception. It ends the download in the failed
  // state, with a text that names the pack.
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
  // Seven zoom levels, each with four times the tiles of the one above: 1 + 4 + 16 + 64 + 256 +
  // 1024 + 4096 = 5461.
  EXPECT_EQ(both[2].tiles.size(), 5461u) << "zooms 12 to 18 of one pack";
  EXPECT_EQ(both[2].name.size(), 10u) << "an unclipped job has the short name";
  EXPECT_TRUE(testing::runTask(expandOfflinePackJobs(box, {.overview = false, .detail = false}, deep)).empty());
  TileSourceBinding kept = binding();
  // This flag overrides the request: no job is made for such a source, whatever the box.
  kept.offlineAllowed = false;
  EXPECT_TRUE(testing::runTask(expandOfflinePackJobs(box, {}, kept)).empty());
  EXPECT_EQ(testing::runTask(expandOfflinePackJobs({.south = 1, .west = 1, .north = 1, .east = 1}, {}, binding())).size(),
            1u)
      << "a box of no size still has the pack that holds it";
  EXPECT_TRUE(testing::runTask(offlineJobsForStyle(std::nullopt, box, {})).empty());
}

TEST_F(OfflineMapDownloadTest, DetailPacksNearMarkersCoverOnlyTheTilesThatHoldMarkers) {
  TileSourceBinding deep = binding();
  deep.source.maxZoom = 18;
  const common::GeoBox box{.south = 45.2, .west = 10.1, .north = 45.5, .east = 10.4};
  const OfflineDownloadRequest nearMarkers{.overview = false, .detail = true, .detailNearMarkersOnly = true};
  std::vector<common::GeoPoint> publicPoints;
  common::GeoBox asked{};
  // The port answers from publicPoints, held by reference, so filling the vector later changes
  // what the next expansion finds.
  testing::ScopedPortFill markers(offlinePackMarkersPort, [&](OfflinePackMarkersPort& port) {
    port.publicMarkerPointsInBox = [&](common::GeoBox area, int limit) -> QCoro::Task<std::vector<common::GeoPoint>> {
      asked = area;
      EXPECT_EQ(limit, 2000);
      co_return publicPoints;
    };
  });
  EXPECT_TRUE(testing::runTask(expandOfflinePackJobs(box, nearMarkers, deep)).empty())
      << "no markers in or near the box: no detail job";
  // Shows also that the port was really called, since asked starts as an empty box.
  EXPECT_EQ(asked, box) << "public markers are asked inside the box itself";

  // Two markers in one zoom-12 tile and one in another: two jobs, in point order from the centre.
  publicPoints = {{45.30, 10.20}, {45.3001, 10.2001}, {45.45, 10.35}};
  const auto jobs = testing::runTask(expandOfflinePackJobs(box, nearMarkers, deep));
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].level, geodata::OfflineMapQuality::detail);
  // A set, so that the check does not depend on which of the two jobs comes first.
  std::set<std::string> names{jobs[0].name, jobs[1].name};
  EXPECT_TRUE(names.contains(geodata::mbtilesPackName(tileAt(45.30, 10.20, 12), 18)));
  EXPECT_TRUE(names.contains(geodata::mbtilesPackName(tileAt(45.45, 10.35, 12), 18)));
}

TEST_F(OfflineMapDownloadTest, TheGoogleSatelliteStyleDownloadsImageryThenCappedLabels) {
  // The box lies inside one pack on each level, so two layers with two levels each make four jobs.
  const common::GeoBox box{.south = 47.0, .west = 0.01, .north = 47.02, .east = 0.02};
  const auto planned =
      testing::runTask(offlineJobsForStyle(HomeMapStyle::googleOfficialSatellite, box, {.overview = true, .detail = true}));
  ASSERT_EQ(planned.size(), 4u);
  EXPECT_EQ(planned[0].source.storeKey, "googleSatelliteImagery");
  EXPECT_FALSE(planned[0].emptyOk);
  // rfind with position 0 tests for a prefix. The rest of the key depends on the map label
  // language, so it is not compared.
  EXPECT_EQ(planned[2].source.storeKey.rfind("googleLabels_", 0), 0u);
  EXPECT_TRUE(planned[2].emptyOk);
  EXPECT_EQ(planned[2].source.source.maxZoom, 14);
  EXPECT_EQ(planned[2].source.source.tileSize, 256);
  // The detail pack starts at zoom 12 and the source ends at 14, which leaves three levels instead
  // of seven.
  EXPECT_EQ(planned[3].topZoom(), 14) << "detail labels stop at zoom 14";
  EXPECT_EQ(planned[3].name.substr(10), "14") << "the clipped labels pack carries its top zoom";
  // The count is worked out by a function of its own and must agree with the tile lists that the
  // download would use.
  EXPECT_EQ(offlineTileCountForStyle(HomeMapStyle::googleOfficialSatellite, box, {.overview = true, .detail = true}),
            planned[0].tiles.size() + planned[1].tiles.size() + planned[2].tiles.size() + planned[3].tiles.size());
}

TEST_F(OfflineMapDownloadTest, ClearingAStyleRemovesItsFoldersAndPendingWrites) {
  const std::string labels = googleLabelsLayerId(mapLabelLanguage());
  for (const std::string& id : {std::string("googleSatelliteImagery"), labels, std::string("osmTest")}) {
    std::filesystem::create_directories(geodata::mbtilesFolderFor(id));
    std::ofstream(geodata::mbtilesFolderFor(id) / "070034001208.mbtiles") << "x";
  }
  // One write is queued for a layer to be cleared and one for a layer that must be left alone.
  geodata::captureOfflineTile(kPng, "googleSatelliteImagery", 1, 1, 9);
  geodata::captureOfflineTile(kPng, "osmTest", 1, 1, 9);
  // Read before the clearing, since only the difference matters: one step for each of the two
  // layers.
  const int generation = mapViewTileCacheGeneration().value();
  testing::runTask(clearOfflineStyleTiles(HomeMapStyle::googleSatellite));
  EXPECT_FALSE(std::filesystem::exists(geodata::mbtilesFolderFor("googleSatelliteImagery")));
  EXPECT_FALSE(std::filesystem::exists(geodata::mbtilesFolderFor(labels)));
  EXPECT_TRUE(std::filesystem::exists(geodata::mbtilesFolderFor("osmTest")));
  EXPECT_EQ(mapViewTileCacheGeneration().value(), generation + 2) << "both Google layers are forgotten by the views";
  // Had the block stayed after the clearing, later tiles of this layer could no longer be
  // captured.
  EXPECT_FALSE(geodata::offlineStoreKeyBlocked("googleSatelliteImagery"));
  // Finishes the write still queued for osmTest, so that it does not run on into the next test.
  testing::runTask(geodata::drainOfflineTileWrites());
  EXPECT_EQ(geodata::pendingOfflineTileWrites(), 0u);
}

TEST_F(OfflineMapDownloadTest, ALayerIdWithASlashClearsTheFolderOfItsSafeName) {
  std::filesystem::create_directories(geodata::mbtilesFolderFor("a_b"));
  // The folder name has an underscore where the layer id has a slash. Deletion has to go through
  // the same conversion, or it would look for a folder b inside a.
  testing::runTask(deleteOfflinePackFolders({"a/b"}));
  EXPECT_FALSE(std::filesystem::exists(geodata::mbtilesFolderFor("a_b")));
  // No assertion follows: the call only has to return normally for a folder that was never made.
  testing::runTask(deleteCacheFolder(geodata::mbtilesFolderFor("never_made")));
}

}  // namespace
}  // namespace orvane::map
