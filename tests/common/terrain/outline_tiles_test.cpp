#include "common/terrain/outline_tiles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "common/terrain/ports.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using Json = nlohmann::json;
using orvane::testing::runTask;

// Tile 14/8514/5842 spans 45.7828..45.7982 N and 7.0752..7.0972 E; its
// neighbour to the east is 14/8515/5842. Each test uses its own tiles, since
// fetched tiles are kept for the whole run.

TEST(OutlineTileLandmarksTest, ReadsTheListOrNothing) {
  struct Case {
    std::optional<std::string> text;
    std::vector<OutlineTileLandmark> landmarks;
  };
  const std::vector<Case> cases = {
      {R"([{"n":"Tower","lat":46.1,"lon":7.2,"h":55.5},{"lat":46.2,"lon":7.3,"h":10},"skipped",3])",
       {{"Tower", 46.1, 7.2, 55.5}, {"", 46.2, 7.3, 10}}},
      {R"([{"n":"Tower","lat":46.1,"lon":7.2,"h":55.5},{"n":"No height","lat":46.2,"lon":7.3}])", {}},
      {R"([{"n":"Text","lat":"46.1","lon":7.2,"h":1}])", {}},
      {R"({"n":"Tower"})", {}},
      {"not json", {}},
      {"", {}},
      {std::nullopt, {}},
      {R"([{"n":"Tower","lat":46.1,"lon":7.2,"h":55.5,"x":)" + std::string(200, '[') + std::string(200, ']') + "}]",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    const std::optional<std::string_view> text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    EXPECT_EQ(readOutlineTileLandmarks(text), c.landmarks);
  }
}

// The backend's outline tiles on the local server, with a geometry reader
// that takes a list of rings ([[lat, lng], ...]) as the tile's geometry.
class OutlineTilesTest : public testing_support::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    TerrainBuildingAreasPort store;
    store.readBuildingGeometry =
        [](std::optional<std::string_view> text) -> std::optional<std::vector<BuildingOutline>> {
      if (!text) return std::nullopt;
      const Json rings = Json::parse(*text, nullptr, false);
      if (!rings.is_array()) return std::nullopt;
      std::vector<BuildingOutline> outlines;
      for (const auto& ring : rings) {
        BuildingOutline outline;
        outline.id = std::to_string(outlines.size());
        for (const auto& point : ring) outline.outlinePoints.push_back({point[0].get<double>(), point[1].get<double>()});
        outlines.push_back(std::move(outline));
      }
      return outlines;
    };
    previousStore = terrainBuildingAreasPort.exchange(store);
  }
  void TearDown() override {
    terrainBuildingAreasPort.exchange(std::move(previousStore));
    BackendFixture::TearDown();
  }

  static Json square(double south, double west) {
    return Json::array({{south, west}, {south + 0.001, west}, {south + 0.001, west + 0.001}, {south, west + 0.001}});
  }

  std::optional<TerrainBuildingAreasPort> previousStore;
};

TEST_F(OutlineTilesTest, AsksOnceForTheMissingTilesAndKeepsThem) {
  const Json rows = {
      {"results",
       {{{"key", "14/8514/5842"},
         {"data", Json::array({square(45.786, 7.081), square(45.795, 7.081)}).dump()},
         {"landmarks",
          R"([{"n":"Chapel","lat":45.787,"lon":7.085,"h":12},{"n":"Out","lat":45.795,"lon":7.085,"h":5}])"}},
        {{"data", "[]"}},
        {{"key", "14/1/1"}, {"data", Json::array({square(45.786, 7.082)}).dump()}}}}};
  server.route("GET", "/parse/classes/BuildingOutlineTile", {.body = rows.dump()});
  const GeoBox twoTiles{45.785, 7.08, 45.79, 7.10};

  const auto content = runTask(fetchOutlineTilesForBox(twoTiles));

  ASSERT_TRUE(content.has_value());
  ASSERT_EQ(content->outlines.size(), 1u) << "outlines whose centroid lies outside the box are left out";
  EXPECT_EQ(content->outlines[0].outlinePoints.front(), (OutlinePoint{45.786, 7.081}));
  ASSERT_EQ(content->landmarks.size(), 1u);
  EXPECT_EQ(content->landmarks[0].name, "Chapel");

  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests()[0];
  EXPECT_EQ(Json::parse(queryItem(request, "where")), (Json{{"key", {{"$in", {"14/8514/5842", "14/8515/5842"}}}}}));
  EXPECT_EQ(queryItem(request, "keys"), "key,data,landmarks");
  EXPECT_EQ(queryItem(request, "limit"), "2");
  EXPECT_EQ(request.header("X-Parse-Application-Id"), testing_support::kAppId);
  EXPECT_EQ(request.header("X-Parse-REST-API-Key"), testing_support::kRestKey);
  EXPECT_EQ(request.header("X-Parse-Session-Token"), std::nullopt) << "tiles are asked for without the session";

  const auto again = runTask(fetchOutlineTilesForBox(twoTiles));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->outlines.size(), 1u);
  EXPECT_EQ(server.requests().size(), 1u) << "also the tile without a row is known now";
}

TEST_F(OutlineTilesTest, AFailedRequestGivesNoResultAndIsAskedAgain) {
  const GeoBox box{45.79, 7.12, 45.795, 7.125};  // tile 14/8516/5842
  server.route("GET", "/parse/classes/BuildingOutlineTile", {.status = 503});
  EXPECT_EQ(runTask(fetchOutlineTilesForBox(box)), std::nullopt);

  orvane::testing::LogCapture logs;
  const std::vector<std::pair<std::string, GeoBox>> broken = {
      {"not json", {45.70, 7.35, 45.705, 7.355}},
      {R"({"results":[],"x":)" + std::string(200, '[') + std::string(200, ']') + "}", {45.70, 7.55, 45.705, 7.555}},
      {R"({"results":[3]})", {45.70, 7.40, 45.705, 7.405}},
      {R"(["a"])", {45.70, 7.45, 45.705, 7.455}},
      {R"({"results":{"key":"14/8522/5857"}})", {45.70, 7.50, 45.705, 7.505}},
  };
  for (const auto& [body, tileBox] : broken) {
    server.route("GET", "/parse/classes/BuildingOutlineTile", {.body = body});
    EXPECT_EQ(runTask(fetchOutlineTilesForBox(tileBox)), std::nullopt) << body;
  }
  EXPECT_TRUE(logs.contains("[outline-tiles] fetch failed: "));

  server.route("GET", "/parse/classes/BuildingOutlineTile", {.body = R"({"results":[]})"});
  const std::size_t before = server.requests().size();
  EXPECT_TRUE(runTask(fetchOutlineTilesForBox(box)).has_value()) << "the failed tile is asked for again";
  EXPECT_EQ(server.requests().size(), before + 1);
  for (const auto& [body, tileBox] : broken) {
    const std::size_t asked = server.requests().size();
    EXPECT_TRUE(runTask(fetchOutlineTilesForBox(tileBox)).has_value()) << body;
    EXPECT_EQ(server.requests().size(), asked + 1) << "the tiles of a broken reply are asked for again: " << body;
  }
}

TEST_F(OutlineTilesTest, WithoutAGeometryReaderNothingIsAsked) {
  terrainBuildingAreasPort.clear();
  orvane::testing::LogCapture logs;
  EXPECT_EQ(runTask(fetchOutlineTilesForBox({45.6, 7.5, 45.605, 7.505})), std::nullopt);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(logs.contains("geometry reader is not available"));
}

}  // namespace
}  // namespace orvane::common
