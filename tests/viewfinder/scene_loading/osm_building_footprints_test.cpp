/*
 * Checks how the building footprints of a map box are put together from stored tiles, from
 * Overpass requests and from requests another load already has under way. A local HTTP server
 * takes the place of Overpass, notes the tiles of each request and by default answers with one
 * building per tile, so the number of footprints equals the number of tiles delivered. A load
 * waits for the tiles around the camera; farther ones arrive in the background and are announced
 * by a raised revision. The endpoint and the fetch state outlive a single test, so the fixture
 * puts both back afterwards.
 */
#include "viewfinder/scene_loading/osm_building_footprints.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "geodata/points_of_interest/osm_building_tile_rows.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "geodata/points_of_interest/overpass_client.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/models/osm_building_tile_fetch.h"

namespace orvane::viewfinder {
namespace {

using testing::LocalHttpServer;
using testing::runTask;

// What one Overpass request asked for, read back from its query.
struct AskedBatch {
  std::set<std::pair<int, int>> tiles;  // (column, row)
  bool tall = false;
};

AskedBatch readQuery(const std::string& body) {
  // Skips the five characters of the form key `data=` in front of the percent-encoded query.
  const std::string query = QByteArray::fromPercentEncoding(QByteArray::fromStdString(body.substr(5))).toStdString();
  AskedBatch batch;
  // Only the background requests for far tiles filter on the height tag, so this text tells the
  // two kinds apart.
  batch.tall = query.find("[\"height\"]") != std::string::npos;
  static const std::regex box(R"(\((-?[0-9.]+),(-?[0-9.]+),(-?[0-9.]+),(-?[0-9.]+)\))");
  for (auto it = std::sregex_iterator(query.begin(), query.end(), box); it != std::sregex_iterator(); ++it) {
    // A box reads south, west, north, east, so group 2 gives the column and group 1 the row: 7.0 /
    // 0.02 is 350 and 46.0 / 0.02 is 2300. Rounding keeps a quotient just under 350 from becoming
    // 349. The set counts a tile once even if its box is repeated in the query.
    batch.tiles.insert({static_cast<int>(std::lround(std::stod((*it)[2]) / 0.02)),
                        static_cast<int>(std::lround(std::stod((*it)[1]) / 0.02))});
  }
  return batch;
}

// One square building in the middle of the tile, `height` metres tall.
std::string buildingIn(int x, int y, int height) {
  // The square runs from 0.009 to 0.011 within the tile's 0.02 degrees, clear of the edges, so it
  // belongs to one tile only. In tile (350, 2300) that is latitude 46.009 to 46.011 and longitude
  // 7.009 to 7.011.
  const double south = y * 0.02 + 0.009, west = x * 0.02 + 0.009, d = 0.002;
  std::string geometry;
  // The first corner comes again at the end to close the ring.
  for (const auto& [a, b] : {std::pair{0.0, 0.0}, {0.0, d}, {d, d}, {d, 0.0}, {0.0, 0.0}}) {
    geometry += std::string(geometry.empty() ? "" : ",") + "{\"lat\":" + std::to_string(south + a) +
                ",\"lon\":" + std::to_string(west + b) + "}";
  }
  // The id joins column and row, 3502300 for (350, 2300), and stays distinct as long as rows are
  // below 10000.
  return "{\"type\":\"way\",\"id\":" + std::to_string(x * 10000 + y) + ",\"tags\":{\"building\":\"yes\",\"height\":\"" +
         std::to_string(height) + "\"},\"geometry\":[" + geometry + "]}";
}

class OsmBuildingFootprintsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEndpoint_ = geodata::overpassEndpoint();
    // overpassEndpoint() hands out a reference, so this assignment redirects later requests until
    // TearDown restores the saved value.
    geodata::overpassEndpoint() = server_.url("/api/interpreter");
    answerWith([](const AskedBatch&) { return LocalHttpServer::Response{}; });
  }
  void TearDown() override {
    geodata::overpassEndpoint() = savedEndpoint_;
    resetOsmTileFetchForTesting();
  }

  // Answers every request with `answer` for its batch, and by default a
  // building of 20 m in each asked tile.
  template <typename F>
  void answerWith(F answer) {
    server_.route("POST", "/api/interpreter", [this, answer](const testing::RecordedRequest& request) {
      const AskedBatch batch = readQuery(request.body);
      // Noted before the answer is made, so refused and failed requests count as well.
      asked_.push_back(batch);
      LocalHttpServer::Response response = answer(batch);
      // Status 200 with an empty body stands for the default buildings. A test that wants another
      // successful answer must give it a body.
      if (response.status == 200 && response.body.empty()) {
        std::string elements;
        for (const auto& [x, y] : batch.tiles) elements += (elements.empty() ? "" : ",") + buildingIn(x, y, 20);
        response.body = "{\"elements\":[" + elements + "]}";
      }
      return response;
    });
  }

  // A store of its own for each name.
  std::shared_ptr<geodata::OsmPoiCacheStore> openStore(const std::string& name = "model_geometry") {
    return std::make_shared<geodata::OsmPoiCacheStore>(
        folder_.filePath(QString::fromStdString(name + ".db")).toStdString());
  }

  std::vector<std::size_t> batchSizes() const {
    std::vector<std::size_t> sizes;
    for (const AskedBatch& batch : asked_) sizes.push_back(batch.tiles.size());
    return sizes;
  }

  QTemporaryDir folder_;
  LocalHttpServer server_;
  std::vector<AskedBatch> asked_;
  std::string savedEndpoint_;
};

// The box covers columns 349 to 351 and rows 2299 to 2301, with the camera in (350, 2300), so all
// nine tiles are near. They are asked for in groups of up to four.
TEST_F(OsmBuildingFootprintsTest, NineNearTilesComeInThreeRequestsAndFromTheStoreAfterwards) {
  const auto store = openStore();
  const auto footprints = runTask(loadOsmBuildingFootprints(store, 46.03, 7.03, 45.99, 6.99, 46.01, 7.01));
  EXPECT_EQ(footprints.size(), 9u);
  EXPECT_EQ(batchSizes(), (std::vector<std::size_t>{4, 4, 1}));
  for (const AskedBatch& batch : asked_) EXPECT_FALSE(batch.tall);
  // The nearest tile, the camera's own, went first.
  EXPECT_TRUE(asked_.at(0).tiles.contains({350, 2300}));
  EXPECT_TRUE(osmTilesInFlight().empty());
  const auto stored = runTask(geodata::readOsmTileBodies(store, {"osm3:full:349:2299", "osm3:full:351:2301"}));
  EXPECT_EQ(stored.size(), 2u);

  EXPECT_EQ(runTask(loadOsmBuildingFootprints(store, 46.03, 7.03, 45.99, 6.99, 46.01, 7.01)).size(), 9u);
  // Still three requests: the second load took all nine tiles from the store.
  EXPECT_EQ(asked_.size(), 3u);
}

TEST_F(OsmBuildingFootprintsTest, SeventeenFarTilesArriveInTheBackgroundInRequestsOfSixteenAndOne) {
  const auto store = openStore();
  // One row of 19 tiles: the camera's and its east neighbour are near, 17 are far.
  const int revision = osmTileRevision().value();
  // The east edge is exclusive: 7.38 / 0.02 is 369, so the columns run from 350 to 368. The load
  // returns with the two near tiles only.
  EXPECT_EQ(runTask(loadOsmBuildingFootprints(store, 46.02, 7.38, 46.0, 7.0, 46.01, 7.01)).size(), 2u);
  // The revision goes up once for the whole background fetch, not once per request; both far
  // requests have been made by then.
  ASSERT_TRUE(testing::runLoopUntil([&] { return osmTileRevision().value() == revision + 1; }));
  EXPECT_EQ(batchSizes(), (std::vector<std::size_t>{2, 16, 1}));
  EXPECT_FALSE(asked_[0].tall);
  EXPECT_TRUE(asked_[1].tall);
  EXPECT_TRUE(asked_[2].tall);
  // Column 368 is the farthest from the camera and is left for the last request.
  EXPECT_TRUE(asked_[2].tiles.contains({368, 2300}));
  EXPECT_TRUE(osmTilesInFlight().empty());
  // The next load finds them all stored.
  EXPECT_EQ(runTask(loadOsmBuildingFootprints(store, 46.02, 7.38, 46.0, 7.0, 46.01, 7.01)).size(), 19u);
  EXPECT_EQ(asked_.size(), 3u);
}

TEST_F(OsmBuildingFootprintsTest, ASecondLoadWaitsForNearTilesInFlightAndLeavesFarOnes) {
  // Without a store the first load registers its tiles before its first wait.
  auto first = loadOsmBuildingFootprints(nullptr, 46.02, 7.06, 46.0, 7.0, 46.01, 7.01);
  // The box holds the near columns 350 and 351 and the far column 352. All three are registered as
  // soon as the call returns, before the event loop has run.
  EXPECT_EQ(osmTilesInFlight().size(), 3u);
  auto second = loadOsmBuildingFootprints(nullptr, 46.02, 7.06, 46.0, 7.0, 46.01, 7.01);
  EXPECT_EQ(runTask(std::move(second)).size(), 2u);
  EXPECT_EQ(runTask(std::move(first)).size(), 2u);
  ASSERT_TRUE(testing::runLoopUntil([&] { return osmTilesInFlight().empty(); }));
  // Both loads together made one near and one far request, so the second load got its two
  // buildings from the first one's answer.
  EXPECT_EQ(batchSizes(), (std::vector<std::size_t>{2, 1}));
}

TEST_F(OsmBuildingFootprintsTest, StoredBodiesServeTheirKindOfTileOnly) {
  const auto store = openStore();
  // Each source has its own height, so the heights reveal where a building came from: 30 and 40
  // are stored, 20 is the server's default.
  auto body = [](int x, int height) { return "{\"elements\":[" + buildingIn(x, 2300, height) + "]}"; };
  runTask(geodata::writeOsmTileBodies(store->path(),
                                      {{"osm3:tall:350:2300", body(350, 99)},
                                       {"osm3:full:351:2300", body(351, 30)},
                                       {"osm3:full:352:2300", body(352, 40)}},
                                      1));
  const auto footprints = runTask(loadOsmBuildingFootprints(store, 46.02, 7.06, 46.0, 7.0, 46.01, 7.01));
  // The near tile 350 with only a tall body is fetched; the far tile 352 takes its full body.
  EXPECT_EQ(batchSizes(), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(asked_.at(0).tiles.contains({350, 2300}));
  std::multiset<double> heights;
  for (const FootprintPolygon& footprint : footprints) heights.insert(footprint.height);
  // The 99 of the tall body must not appear, since a near tile needs the full kind.
  EXPECT_EQ(heights, (std::multiset<double>{20, 30, 40}));
}

TEST_F(OsmBuildingFootprintsTest, FailedAnswersGiveNoBuildingsAndTheTileIsAskedAgain) {
  struct Case {
    const char* what;
    LocalHttpServer::Response response;
    const char* logged;
  };
  // The last two cases arrive with a successful status, so the failure can be seen only in the
  // body.
  const std::vector<Case> cases{
      {"server error", {.status = 500, .body = "oops"}, "answered 500"},
      {"rate limit", {.status = 429, .headers = {{"Retry-After", "30"}}, .body = "Too Many Requests"}, "answered 429"},
      {"not JSON", {.body = "<html>busy</html>"}, "Overpass answer for osm3:full:350:2300 is no JSON"},
      {"time-out remark",
       {.body = R"({"elements":[],"remark":"runtime error: Query timed out in \"query\""})"},
       "Overpass answer for osm3:full:350:2300 reports an error"}};
  for (const Case& c : cases) {
    // Each case ends with the tile stored, so a shared store would let the next case find it and
    // send no request.
    const auto store = openStore(c.what);
    asked_.clear();
    testing::LogCapture log;
    const LocalHttpServer::Response failure = c.response;
    answerWith([failure](const AskedBatch&) { return failure; });
    // The box lies inside tile (350, 2300), so exactly one tile is at stake.
    EXPECT_TRUE(runTask(loadOsmBuildingFootprints(store, 46.015, 7.015, 46.005, 7.005, 46.01, 7.01)).empty()) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
    EXPECT_TRUE(osmTilesInFlight().empty()) << c.what;
    EXPECT_TRUE(runTask(geodata::readOsmTileBodies(store, {"osm3:full:350:2300"})).empty()) << c.what;
    answerWith([](const AskedBatch&) { return LocalHttpServer::Response{}; });
    EXPECT_EQ(runTask(loadOsmBuildingFootprints(store, 46.015, 7.015, 46.005, 7.005, 46.01, 7.01)).size(), 1u)
        << c.what;
    // One failed request and one from the second load: a failure is neither retried within its own
    // load nor kept as an empty tile.
    EXPECT_EQ(asked_.size(), 2u) << c.what;
  }
}

TEST_F(OsmBuildingFootprintsTest, NearTilesThatFailGiveNothingWhileFarTilesStillRaiseTheRevision) {
  answerWith([](const AskedBatch& batch) {
    // The tall flag separates the kinds: near requests get 503, far ones the default buildings.
    return batch.tall ? LocalHttpServer::Response{} : LocalHttpServer::Response{.status = 503, .body = "busy"};
  });
  const int revision = osmTileRevision().value();
  EXPECT_TRUE(runTask(loadOsmBuildingFootprints(openStore(), 46.02, 7.06, 46.0, 7.0, 46.01, 7.01)).empty());
  ASSERT_TRUE(testing::runLoopUntil([&] { return osmTileRevision().value() == revision + 1; }));
  // A far batch that fails raises nothing.
  answerWith([](const AskedBatch&) { return LocalHttpServer::Response{.status = 503, .body = "busy"}; });
  // This box starts at column 354, four away from the camera's 350, so it has far tiles only.
  EXPECT_TRUE(runTask(loadOsmBuildingFootprints(nullptr, 46.02, 7.10, 46.0, 7.08, 46.01, 7.01)).empty());
  ASSERT_TRUE(testing::runLoopUntil([&] { return osmTilesInFlight().empty(); }));
  EXPECT_EQ(osmTileRevision().value(), revision + 1);
}

TEST_F(OsmBuildingFootprintsTest, ABoxWithoutHeightAsksNothing) {
  // North equals south, so the box covers no area although it is 0.05 degrees wide.
  EXPECT_TRUE(runTask(loadOsmBuildingFootprints(openStore(), 46.0, 7.05, 46.0, 7.0, 46.0, 7.0)).empty());
  EXPECT_TRUE(asked_.empty());
}

}  // namespace
}  // namespace orvane::viewfinder
