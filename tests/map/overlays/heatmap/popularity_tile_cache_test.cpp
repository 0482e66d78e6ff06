/*
 * Checks how backend rows become weighted heat points and how those points are fetched and cached
 * in cells of one degree. A load takes a box as south, west, north, east, then a flag for camera
 * locations and one for landmarks; it requests the missing cells, stores their rows under a
 * kind:latitude:longitude key and returns the rows inside the box. The request counts of the local
 * server show whether an answer came from the cache or the network.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "map/overlays/heatmap/popularity_tile_cache.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

TEST(HeatPointRows, RowsGiveAPlaceWithARoundedWeightOfAtLeastOne) {
  // An empty weight means that the row must be rejected as a whole.
  struct Case {
    json row;
    std::optional<int> weight;
  };
  const json at = {{"latitude", 47.1}, {"longitude", 8.2}};
  // The weight comes from adjusted_popularity, as a number or numeric text, and falls back to
  // popularity when that cannot be read: "many" with 12.4 gives 12. It is rounded and then held
  // between 1 and 1000000000, so 0.3 becomes 1 and 1e300 cannot overflow the int. A location needs
  // both coordinates, again as numbers or numeric text.
  const Case cases[] = {
      {{{"location", at}, {"adjusted_popularity", "37.6"}}, 38},
      {{{"location", at}, {"adjusted_popularity", 0.3}}, 1},
      {{{"location", at}}, 1},
      {{{"location", at}, {"adjusted_popularity", "many"}, {"popularity", 12.4}}, 12},
      {{{"location", at}, {"popularity", 1e300}}, 1000000000},
      {{{"location", {{"latitude", "47.1"}, {"longitude", "8.2"}}}}, 1},
      {{{"location", {{"latitude", 47.1}}}}, std::nullopt},
      {{{"location", {{"latitude", "north"}, {"longitude", 8}}}}, std::nullopt},
      {{{"location", "47,8"}}, std::nullopt},
      {json::array(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<HeatPoint> point = parseHeatPoint(c.row, HeatKind::cameraLocation);
    ASSERT_EQ(point.has_value(), c.weight.has_value()) << c.row.dump();
    // A rejected row has no point to look into, and the ASSERT above has already compared the two
    // outcomes.
    if (!point) continue;
    EXPECT_EQ(point->weight, *c.weight) << c.row.dump();
    EXPECT_EQ(point->location, (common::GeoPoint{47.1, 8.2}));
    EXPECT_EQ(point->kind, HeatKind::cameraLocation);
  }
}

TEST(HeatPointRows, TheCellQueryAsksForActivePopularPlacesInTheCell) {
  // The cell is named by its south-west corner, so -34, 151 spans -34 to -33 and 151 to 152. A
  // negative latitude shows that one degree is added towards the north, not away from zero. The
  // text is compared whole, which makes the key order part of the check.
  EXPECT_EQ(PopularityTileCache::tileWhere(HeatKind::landmark, -34, 151),
            R"({"location":{"$within":{"$box":[{"__type":"GeoPoint","latitude":-34,"longitude":151},)"
            R"({"__type":"GeoPoint","latitude":-33,"longitude":152}]}},"delete":{"$ne":true},"active":true,)"
            R"("adjusted_popularity":{"$gte":20}})");
  EXPECT_NE(PopularityTileCache::tileWhere(HeatKind::cameraLocation, 47, 8).find(R"("adjusted_popularity":{"$gte":10})"),
            std::string::npos);
}

// The cache on a local server standing in for the backend.
class PopularityTileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  }
  // The rows are fixed, so a reply can hold places outside the cell that was asked for; the
  // wide-view test uses this.
  static std::string rows(std::vector<std::pair<double, double>> places) {
    json results = json::array();
    for (const auto& [lat, lng] : places) {
      results.push_back({{"location", {{"latitude", lat}, {"longitude", lng}}}, {"adjusted_popularity", 30}});
    }
    return json{{"results", results}}.dump();
  }
  std::size_t landmarkRequests() const { return server.requestCount("/parse/classes/Landmark"); }
  std::size_t cameraRequests() const { return server.requestCount("/parse/classes/CameraLocation"); }

  LocalHttpServer server;
  PopularityTileCache cache;
};

TEST_F(PopularityTileCacheTest, OverlappingLoadsShareOneRequestPerCell) {
  // The delay of 100 ms keeps the first request unanswered while the second load starts. That load
  // must then join the running request, as the cell is not in the cache yet.
  server.route("GET", "/parse/classes/CameraLocation",
               LocalHttpServer::Response{.body = rows({{47.5, 8.5}}), .delay = std::chrono::milliseconds(100)});
  auto first = cache.loadVisible({47.1, 8.1, 47.9, 8.9}, true, false);
  auto second = cache.loadVisible({47.2, 8.2, 47.8, 8.8}, true, false);
  EXPECT_EQ(runTask(std::move(first)).size(), 1u);
  EXPECT_EQ(runTask(std::move(second)).size(), 1u);
  EXPECT_EQ(cameraRequests(), 1u);
  EXPECT_EQ(landmarkRequests(), 0u) << "landmarks are off";
  // Both boxes lie between 47 and 48 N and 8 and 9 E, so they need the single cell 47:8.
  EXPECT_TRUE(cache.hasTile("cameraLocation:47:8"));
  const auto& request = server.requests().front();
  EXPECT_NE(request.query.find("keys=location%2Cadjusted_popularity%2Cpopularity"), std::string::npos) << request.query;
  EXPECT_NE(request.query.find("limit=1000"), std::string::npos);
}

TEST_F(PopularityTileCacheTest, AFailedCellIsAskedAgainAndAnOddAnswerIsCachedEmpty) {
  server.route("GET", "/parse/classes/Landmark", LocalHttpServer::Response{.status = 500, .body = "down"});
  const ViewportBox box{47.1, 8.1, 47.9, 8.9};
  EXPECT_TRUE(runTask(cache.loadVisible(box, false, true)).empty());
  EXPECT_FALSE(cache.hasTile("landmark:47:8"));
  // A failure leaves no cell behind, so the same box costs a second request. Caching it as empty
  // would hide the landmarks even after the server recovers.
  EXPECT_TRUE(runTask(cache.loadVisible(box, false, true)).empty());
  EXPECT_EQ(landmarkRequests(), 2u);

  // This reply is valid JSON whose results are not an array. It counts as an answer with no rows:
  // it brings the total to three requests, and the load after it adds none.
  server.route("GET", "/parse/classes/Landmark", LocalHttpServer::Response{.body = R"({"results":"none"})"});
  EXPECT_TRUE(runTask(cache.loadVisible(box, false, true)).empty());
  EXPECT_TRUE(cache.hasTile("landmark:47:8"));
  runTask(cache.loadVisible(box, false, true));
  EXPECT_EQ(landmarkRequests(), 3u);

  // queryTile lets the error out as an exception, whereas loadVisible above turned a failed cell
  // into an empty result.
  EXPECT_THROW(runTask(PopularityTileCache::queryTile({}, HeatKind::cameraLocation, 1, 1)), std::runtime_error)
      << "an unrouted cell answers 404";
  server.route("GET", "/parse/classes/CameraLocation",
               LocalHttpServer::Response{.body = R"({"results":)" + std::string(5000, '[') + std::string(5000, ']') + "}"});
  EXPECT_TRUE(runTask(cache.loadVisible(box, true, false)).empty());
  EXPECT_FALSE(cache.hasTile("cameraLocation:47:8")) << "a reply nested too deep is a failure, not an empty cell";
}

TEST_F(PopularityTileCacheTest, WideViewsFetchNothingButShowWhatIsCached) {
  server.route("GET", "/parse/classes/Landmark", LocalHttpServer::Response{.body = rows({{47.5, 8.5}, {10, 10}})});
  server.route("GET", "/parse/classes/CameraLocation", LocalHttpServer::Response{.body = rows({{47.6, 8.6}})});
  EXPECT_EQ(runTask(cache.loadVisible({47.1, 8.1, 47.9, 8.9}, true, true)).size(), 2u)
      << "the row outside the box is kept but not shown";
  // The count is taken after the cells are filled, so any request made for the wide box would
  // raise it.
  const std::size_t requests = server.requests().size();

  const ViewportBox world{-60, -179.9, 70, 179.9};
  const auto points = runTask(cache.loadVisible(world, true, true));
  EXPECT_EQ(server.requests().size(), requests);
  // The wide box also takes in the row at 10, 10 that was cached with cell 47:8, giving two
  // landmarks and one camera. Points are therefore chosen by their own position, not by their
  // cell's.
  EXPECT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].kind, HeatKind::landmark) << "cells in the order they were cached";

  // visiblePoints returns its result directly, without a task to run, and applies the same two
  // kind flags to the cached rows.
  const auto camerasOnly = cache.visiblePoints(world, true, false);
  ASSERT_EQ(camerasOnly.size(), 1u);
  EXPECT_EQ(camerasOnly[0].kind, HeatKind::cameraLocation);
}

}  // namespace
}  // namespace orvane::map
