#include "common/markers/online_marker_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "common/geo/map_datum.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using Json = nlohmann::json;
using orvane::testing::runTask;

TEST(OnlineMarkerRowTest, ReadsTheBackendFormsOfAMarker) {
  const GeoPoint shanghai{31.2304, 121.4737};
  const GeoPoint stored = wgs84ToGcj02(shanghai);
  const Json row = {
      {"objectId", "m1"},
      {"name", "Tower"},
      {"location", {{"__type", "GeoPoint"}, {"latitude", stored.latitude}, {"longitude", stored.longitude}}},
      {"iconID", 205},
      {"height", 468000},
      {"heightAbove", 0},
      {"width", -5},
      {"fromSeaLevel", true},
      {"radius", 0},
      {"model", {{"__type", "Pointer"}, {"className", "Model"}, {"objectId", "mod1"}}},
      {"modelImported", true},
      {"modelRotate", 45},
      {"updatedAt", "2024-05-01T10:00:00.000Z"},
      {"ratings", {1, 2}}};
  const auto marker = readOnlineMarkerRow(row);
  ASSERT_TRUE(marker.has_value());
  EXPECT_EQ(marker->objectId, "m1");
  EXPECT_EQ(marker->name, "Tower");
  EXPECT_NEAR(marker->latitude, shanghai.latitude, 1e-5) << "GCJ-02 inside mainland China is read back to WGS-84";
  EXPECT_NEAR(marker->longitude, shanghai.longitude, 1e-5);
  EXPECT_EQ(marker->iconId, 205);
  EXPECT_EQ(marker->height, 468.0);
  EXPECT_EQ(marker->heightAboveGround, std::nullopt) << "only lengths above 0 count";
  EXPECT_EQ(marker->width, std::nullopt);
  EXPECT_TRUE(marker->fromSeaLevel);
  EXPECT_EQ(marker->radius, 50);
  EXPECT_EQ(marker->modelId, "mod1");
  EXPECT_EQ(marker->model, std::nullopt);
  EXPECT_EQ(marker->modelImported, true);
  EXPECT_EQ(marker->modelRotation, 45.0);
  EXPECT_TRUE(marker->active);
  EXPECT_EQ(marker->updatedAt.millisecondsSinceEpoch(), 1714557600000);
  EXPECT_EQ(marker->ratings, Json({1, 2}));

  const Json zurich = {{"location", {{"latitude", 47.37}, {"longitude", 8.54}}}, {"active", false}, {"model", "box 1"}};
  const auto outside = readOnlineMarkerRow(zurich);
  EXPECT_EQ(outside->latitude, 47.37);
  EXPECT_FALSE(outside->active);
  EXPECT_EQ(outside->model, "box 1");

  for (const Json& bad :
       {Json::array(), Json{{"name", "x"}}, Json{{"location", {{"latitude", "47"}, {"longitude", 8}}}},
        Json{{"location", {{"latitude", 91}, {"longitude", 8}}}}}) {
    EXPECT_EQ(readOnlineMarkerRow(bad), std::nullopt) << bad.dump();
  }
}

TEST(OnlineMarkerRow, ReadsTheViewfinderFlagsAndTheModelVersion) {
  const Json place = {{"latitude", 47.37}, {"longitude", 8.54}};
  struct Case {
    const char* name;
    Json fields;
    bool shown;
    bool named;
    std::int64_t version;
  };
  const Case cases[] = {
      {"nothing set", Json::object(), false, false, 0},
      {"flags as booleans", {{"showInViewfinder", true}, {"showNameInViewfinder", true}}, true, true, 0},
      {"flags as text", {{"showInViewfinder", "TRUE"}, {"showNameInViewfinder", "0"}}, true, false, 0},
      {"version on the row", {{"version", 2}}, false, false, 2},
      {"version of the included model wins",
       {{"version", 1}, {"model", {{"__type", "Object"}, {"objectId", "mod1"}, {"version", 3}}}}, false, false, 3},
      {"version that is not a number", {{"version", "2"}}, false, false, 0},
  };
  for (const Case& c : cases) {
    Json row = c.fields;
    row["location"] = place;
    const auto marker = readOnlineMarkerRow(row);
    ASSERT_TRUE(marker.has_value()) << c.name;
    EXPECT_EQ(marker->showInViewfinder, c.shown) << c.name;
    EXPECT_EQ(marker->showNameInViewfinder, c.named) << c.name;
    EXPECT_EQ(marker->modelVersion, c.version) << c.name;
  }
}

class OnlineMarkerQueryTest : public testing_support::BackendFixture {};

TEST_F(OnlineMarkerQueryTest, AsksForTheBoxInTheBackendDatum) {
  server.route(
      "GET", "/parse/classes/Marker",
      {.body = R"({"results":[{"objectId":"a","location":{"latitude":31.2,"longitude":121.5}},{"objectId":"b"}]})"});
  orvane::testing::LogCapture logs;
  const GeoBox box{31.2, 121.4, 31.3, 121.5};
  const auto markers = runTask(fetchOnlineMarkersInBounds(box, 200));

  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].objectId, "a");
  EXPECT_TRUE(logs.contains("skipped 1 shared markers"));
  const auto& request = server.requests().at(0);
  const GeoPoint southWest = wgs84ToGcj02({31.2, 121.4});
  const GeoPoint northEast = wgs84ToGcj02({31.3, 121.5});
  Json where;
  where["location"]["$within"]["$box"] = {
      {{"__type", "GeoPoint"}, {"latitude", southWest.latitude}, {"longitude", southWest.longitude}},
      {{"__type", "GeoPoint"}, {"latitude", northEast.latitude}, {"longitude", northEast.longitude}}};
  EXPECT_EQ(Json::parse(queryItem(request, "where")), where);
  EXPECT_EQ(queryItem(request, "keys"),
            "name,location,iconID,height,heightAbove,fromSeaLevel,radius,width,modelImported,modelRotate,model,active,"
            "updatedAt,ratings");
  EXPECT_EQ(queryItem(request, "limit"), "200");
  expectBackendHeaders();
}

TEST_F(OnlineMarkerQueryTest, FailuresGiveNoMarkers) {
  const std::vector<orvane::testing::LocalHttpServer::Response> replies = {
      {.status = 500, .body = R"({"results":[{"location":{"latitude":1,"longitude":2}}]})"},
      {.status = 201, .body = R"({"results":[{"location":{"latitude":1,"longitude":2}}]})"},
      {.body = "not json"},
      {.body = R"({"results":{"a":1}})"},
      // Ratings nested this deep once overflowed the stack when the row was copied.
      {.body = R"({"results":[{"location":{"latitude":1,"longitude":2},"ratings":)" + std::string(66'000, '[') +
               std::string(66'000, ']') + "}]}"},
  };
  for (const auto& reply : replies) {
    server.route("GET", "/parse/classes/Marker", reply);
    EXPECT_TRUE(runTask(fetchOnlineMarkersInBounds({0, 0, 1, 1})).empty()) << reply.body;
  }
  platform::Preferences::instance().setString(kBackendEndpointKey, "");
  EXPECT_TRUE(runTask(fetchOnlineMarkersInBounds({0, 0, 1, 1})).empty()) << "no backend configured";
}

TEST_F(OnlineMarkerQueryTest, BuildingMarkersNearKeepBuildingIcons) {
  server.route("GET", "/parse/classes/Marker",
               {.body = R"({"results":[{"objectId":"a","iconID":199,"location":{"latitude":46,"longitude":7}},)"
                        R"({"objectId":"b","iconID":200,"location":{"latitude":46,"longitude":7}},)"
                        R"({"objectId":"c","iconID":299,"location":{"latitude":46,"longitude":7}},)"
                        R"({"objectId":"d","iconID":300,"location":{"latitude":46,"longitude":7}}]})"});
  const auto markers = runTask(buildingMarkersNear({46, 7}));
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].objectId, "b");
  EXPECT_EQ(markers[1].objectId, "c");
  EXPECT_EQ(queryItem(server.requests().at(0), "limit"), "200");

  runTask(buildingMarkersNear({89.95, 7}));
  const Json box = Json::parse(queryItem(server.requests().at(1), "where"))["location"]["$within"]["$box"];
  // Near the pole both the clamped cosine and the polar factor of 0.001 widen the box.
  EXPECT_NEAR(box[1]["longitude"].get<double>() - 7, 1000.0 / (0.001 * 111320.0 * 0.001), 1e-6) << "near the pole";
}

}  // namespace
}  // namespace orvane::common
