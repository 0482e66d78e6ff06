/*
 * Covers the way shared markers travel from backend rows to the map: decoding a row, reading its
 * ratings, ordering markers, publishing the set of shown ids, and querying by box with a fallback
 * to offline copies. Rows hold positions in the backend's datum and lengths in millimetres, while
 * the decoded marker holds WGS-84 and metres. Decoding has two ways to refuse: an unusable
 * position gives an empty optional and skips that row, whereas a value of the wrong type throws
 * and fails the whole fetch. The query tests run against a local HTTP server, and the published
 * ids are process-wide state.
 */
#include "common/markers/online_marker_query.h"
#include "common/markers/online_marker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "common/geo/map_datum.h"
#include "common/markers/ports.h"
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
  const auto marker = readOnlineMarker(row);
  ASSERT_TRUE(marker.has_value());
  EXPECT_EQ(marker->objectId, "m1");
  EXPECT_EQ(marker->name, "Tower");
  EXPECT_NEAR(marker->latitude, shanghai.latitude, 1e-5) << "GCJ-02 inside mainland China is read back to WGS-84";
  EXPECT_NEAR(marker->longitude, shanghai.longitude, 1e-5);
  EXPECT_EQ(marker->iconId, 205);
  // The backend value 468000 is in millimetres.
  EXPECT_EQ(marker->height, 468.0);
  EXPECT_EQ(marker->heightAboveGround, 0.0) << "a base at the ground is a stored base height";
  // A negative width is treated as not given, so it must not arrive as a negative length or as 0.
  EXPECT_EQ(marker->width, std::nullopt);
  EXPECT_TRUE(marker->fromSeaLevel);
  // A radius of 0 is not usable and is replaced by the default of 50. Unlike the heights and the
  // width, the radius is not divided by 1000.
  EXPECT_EQ(marker->radius, 50);
  // A model given as an object yields its id and leaves the model text empty; a model given as a
  // string, as in the next row, is the text itself.
  EXPECT_EQ(marker->modelId, "mod1");
  EXPECT_EQ(marker->model, std::nullopt);
  EXPECT_EQ(marker->modelImported, true);
  EXPECT_EQ(marker->modelRotation, 45.0);
  EXPECT_TRUE(marker->active);
  ASSERT_TRUE(marker->updatedAt);
  EXPECT_EQ(marker->updatedAt->millisecondsSinceEpoch(), 1714557600000);
  EXPECT_EQ(marker->ratings, (std::vector<int>{1, 2}));

  const Json zurich = {{"location", {{"latitude", 47.37}, {"longitude", 8.54}}}, {"active", false}, {"model", "box 1"}};
  const auto outside = readOnlineMarker(zurich);
  // Compared exactly, because outside mainland China the coordinates pass through without any
  // conversion.
  EXPECT_EQ(outside->latitude, 47.37);
  EXPECT_FALSE(outside->active);
  EXPECT_EQ(outside->model, "box 1");

  // These are refused quietly: a row that is not an object, one without a location, and one whose
  // latitude of 91 is out of range. None of them throws.
  for (const Json& bad :
       {Json::array(), Json{{"name", "x"}}, Json{{"location", {{"latitude", 91}, {"longitude", 8}}}}}) {
    EXPECT_EQ(readOnlineMarker(bad), std::nullopt) << bad.dump();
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
  // The flags accept booleans and text in any of the forms listed, with "TRUE" on and "0" off. The
  // version is stricter: the text "2" does not become 2 but falls back to 0, and a version inside
  // the included model beats the one on the row, 3 over 1.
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
    const auto marker = readOnlineMarker(row);
    ASSERT_TRUE(marker.has_value()) << c.name;
    EXPECT_EQ(marker->showInViewfinder, c.shown) << c.name;
    EXPECT_EQ(marker->showNameInViewfinder, c.named) << c.name;
    EXPECT_EQ(marker->modelVersion, c.version) << c.name;
  }
}

TEST(OnlineMarkerRow, ReadsLengthsRadiusAndActiveFlag) {
  struct Case {
    Json fields;
    std::optional<double> height, width, above;
    double radius;
    bool active;
  };
  // Zero and negative values mean "not given" for height and width, but not for the base: 0 is a
  // base on the ground and -500 is one half a metre below it. Only a missing heightAbove leaves
  // the base empty. A marker is active unless the row says otherwise.
  const Case cases[] = {
      {Json::object(), std::nullopt, std::nullopt, std::nullopt, 50, true},
      {{{"height", 0}, {"width", 0}, {"heightAbove", 0}, {"radius", 0}}, std::nullopt, std::nullopt, 0.0, 50, true},
      {{{"height", 2500}, {"width", 1200}, {"heightAbove", -500}, {"radius", 12}}, 2.5, 1.2, -0.5, 12, true},
      {{{"height", -3}, {"radius", -1}, {"active", false}}, std::nullopt, std::nullopt, std::nullopt, 50, false},
  };
  for (const Case& c : cases) {
    Json row = c.fields;
    row["location"] = {{"latitude", 47.37}, {"longitude", 8.54}};
    const auto marker = readOnlineMarker(row);
    ASSERT_TRUE(marker.has_value()) << row.dump();
    EXPECT_EQ(marker->height, c.height) << row.dump();
    EXPECT_EQ(marker->width, c.width) << row.dump();
    EXPECT_EQ(marker->heightAboveGround, c.above) << row.dump();
    EXPECT_EQ(marker->radius, c.radius) << row.dump();
    EXPECT_EQ(marker->active, c.active) << row.dump();
  }
  const Json included = {{"location", {{"latitude", 1}, {"longitude", 2}}},
                         {"model", {{"objectId", "mod1"}, {"md5", "0cc175b9c0f1b6a831c399e269772661"}}}};
  // An included model brings its checksum along with its id, so it can be read without another
  // request.
  EXPECT_EQ(readOnlineMarker(included)->modelMd5, "0cc175b9c0f1b6a831c399e269772661");
}

TEST(OnlineMarkerRow, AValueOfAnotherTypeFailsTheRead) {
  // Each entry has a single wrong value. Near misses such as "205" for a number or 1 for a truth
  // value are not converted, and a null coordinate is an error as well.
  const Json wrong[] = {
      {{"objectId", 5}},          {{"name", true}},           {{"location", "47,8"}},
      {{"location", {{"latitude", "47"}, {"longitude", 8}}}}, {{"location", {{"latitude", 47}, {"longitude", nullptr}}}},
      {{"iconID", "205"}},        {{"height", "2500"}},       {{"width", false}},
      {{"heightAbove", "0"}},     {{"radius", "12"}},         {{"model", {{"objectId", 7}}}},
      {{"model", {{"md5", 7}}}},  {{"modelImported", "true"}}, {{"modelRotate", "45"}},
      {{"active", 1}},            {{"updatedAt", 1714557600000}},
  };
  for (const Json& fields : wrong) {
    Json row = fields;
    // A valid place is added where the case has none of its own; otherwise the row would be
    // refused for its missing location before the wrong value could show.
    if (!row.contains("location")) row["location"] = {{"latitude", 47.37}, {"longitude", 8.54}};
    EXPECT_THROW(readOnlineMarker(row), OnlineMarkerReadError) << row.dump();
  }
  // Values that are only compared or tested for their type read leniently.
  const Json lenient = {{"location", {{"latitude", 1}, {"longitude", 2}}},
                        {"fromSeaLevel", "yes"}, {"model", 12}, {"ratings", "many"}};
  EXPECT_NO_THROW(readOnlineMarker(lenient));
}

// The result has six slots whatever the input: short lists are padded with 0 and long ones cut.
// Entries may be numbers or text; 2.9 is cut to 2, " 7 " reads as 7, entries that are no number
// become 0, and -1 passes unchanged.
TEST(OnlineMarkerRatings, ReadsTheListOrTheOlderKeys) {
  using Slots = std::array<int, 6>;
  // In the older form a slot takes the key of its own number and, if that is missing, the next one
  // up. With rating2 alone set to 4, slot 1 borrows it and slot 2 reads it directly, giving 0, 4,
  // 4, 0, 0, 0. A "ratings" value that is not a list counts as absent, so the older keys are used.
  const std::pair<Json, Slots> cases[] = {
      {{{"ratings", {5, "3", 4.0}}}, {5, 3, 4, 0, 0, 0}},
      {{{"ratings", {1, 2, 3, 4, 5, 6, 7}}}, {1, 2, 3, 4, 5, 6}},
      {{{"ratings", {" 7 ", "x", nullptr, Json::object(), 2.9, -1}}}, {7, 0, 0, 0, 2, -1}},
      // Slot 0 and slot 1 both read rating1; rating6 only stands in for a missing rating5.
      {{{"rating1", 1}, {"rating2", 2}, {"rating3", 3}, {"rating4", 4}, {"rating5", 5}, {"rating6", 6}},
       {1, 1, 2, 3, 4, 5}},
      {{{"rating0", 9}, {"rating6", "6"}}, {9, 0, 0, 0, 0, 6}},
      {{{"ratings", "not a list"}, {"rating2", 4}}, {0, 4, 4, 0, 0, 0}},
      {Json::object(), {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [row, expected] : cases) EXPECT_EQ(readOnlineMarkerRatings(row), expected) << row.dump();
}

// The id breaks ties, so markers at the same position still have one fixed order. Here z comes
// first despite its id because latitude 1 is lowest, and y precedes a because longitude 1 is below
// 5.
TEST(OnlineMarkerOrder, SortsByLatitudeLongitudeThenId) {
  const OnlineMarker south{.objectId = "z", .latitude = 1, .longitude = 9};
  const OnlineMarker west{.objectId = "y", .latitude = 2, .longitude = 1};
  const OnlineMarker a{.objectId = "a", .latitude = 2, .longitude = 5};
  const OnlineMarker b{.objectId = "b", .latitude = 2, .longitude = 5};
  std::vector<OnlineMarker> markers{b, a, west, south};
  std::ranges::sort(markers, [](const auto& l, const auto& r) { return compareOnlineMarkersByPosition(l, r) < 0; });
  std::vector<std::string> ids;
  for (const auto& marker : markers) ids.push_back(marker.objectId);
  EXPECT_EQ(ids, (std::vector<std::string>{"z", "y", "a", "b"}));
  EXPECT_EQ(compareOnlineMarkersByPosition(a, a), 0);
  EXPECT_GT(compareOnlineMarkersByPosition(b, a), 0);
}

TEST(OnlineMarkerFamily, CameraFamilyIsIcons200To299) {
  // The ids on both sides of each bound are tested: 200 and 299 belong, 199 and 300 do not.
  for (const auto& [icon, family] : {std::pair{199, false}, {200, true}, {250, true}, {299, true}, {300, false}}) {
    EXPECT_EQ(isCameraFamilyMarker(OnlineMarker{.iconId = icon}), family) << icon;
  }
}

TEST(OnlineMarkerIds, PublishingTheSameSetNotifiesOnce) {
  // The ids are shared by the whole process, so the test starts from an empty set. Otherwise ids
  // left from elsewhere could change the number of notifications.
  publishOnlineMarkerIds({});
  int heard = 0;
  const auto handle = onlineMarkerIds().addListener([&] { ++heard; });
  const std::vector<OnlineMarker> shown{{.objectId = "m2"}, {.objectId = "m1"}};
  publishOnlineMarkerIds(shown);
  // The same markers in reverse order make an equal set, so listeners must not be called a second
  // time.
  publishOnlineMarkerIds({shown[1], shown[0]});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(onlineMarkerIds().value(), (std::set<std::string>{"m1", "m2"}));
  publishOnlineMarkerIds({});
  EXPECT_EQ(heard, 2) << "dropping the markers empties the set";
  EXPECT_TRUE(onlineMarkerIds().value().empty());
}

class OnlineMarkerQueryTest : public testing_support::BackendFixture {};

TEST_F(OnlineMarkerQueryTest, OthersThanStaffAskForActiveMarkersOnly) {
  // The user of the fixture otherwise counts as staff, whose query carries no condition on active.
  user->level = 0;
  server.route("GET", "/parse/classes/Marker", {.body = R"({"results":[]})"});
  runTask(fetchOnlineMarkersInBounds({0, 0, 1, 1}));
  const Json where = Json::parse(queryItem(server.requests().at(0), "where"));
  // The default given to value is the opposite of what is expected, so a key missing from the
  // query fails the test too.
  EXPECT_EQ(where.value("delete", true), false);
  EXPECT_EQ(where.value("active", false), true);
}

TEST_F(OnlineMarkerQueryTest, ARowOfAnotherTypeFailsTheFetch) {
  // The first row is sound, yet it is lost with the second: a wrong type makes the whole answer
  // doubtful, whereas a row without a location is merely skipped.
  server.route("GET", "/parse/classes/Marker",
               {.body = R"({"results":[{"objectId":"a","location":{"latitude":1,"longitude":2}},)"
                        R"({"objectId":"b","location":{"latitude":1,"longitude":2},"active":"yes"}]})"});
  orvane::testing::LogCapture logs;
  EXPECT_TRUE(runTask(fetchOnlineMarkersInBounds({0, 0, 3, 3})).empty());
  EXPECT_TRUE(logs.contains("\"active\" is not a truth value")) << "the log names what was wrong";
}

TEST_F(OnlineMarkerQueryTest, AsksForTheBoxInTheBackendDatum) {
  server.route(
      "GET", "/parse/classes/Marker",
      {.body = R"({"results":[{"objectId":"a","location":{"latitude":31.2,"longitude":121.5}},{"objectId":"b"}]})"});
  orvane::testing::LogCapture logs;
  // The box lists south, west, north, east. It lies in the area where the datums differ, so
  // sending its corners unconverted would ask for a displaced area.
  const GeoBox box{31.2, 121.4, 31.3, 121.5};
  const auto markers = runTask(fetchOnlineMarkersInBounds(box, 200));

  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].objectId, "a");
  // Row b has no location; it is left out and counted in the log while row a is still delivered.
  EXPECT_TRUE(logs.contains("skipped 1 shared markers"));
  const auto& request = server.requests().at(0);
  const GeoPoint southWest = wgs84ToGcj02({31.2, 121.4});
  const GeoPoint northEast = wgs84ToGcj02({31.3, 121.5});
  Json where;
  where["location"]["$within"]["$box"] = {
      {{"__type", "GeoPoint"}, {"latitude", southWest.latitude}, {"longitude", southWest.longitude}},
      {{"__type", "GeoPoint"}, {"latitude", northEast.latitude}, {"longitude", northEast.longitude}}};
  where["delete"] = false;
  // The whole condition is compared, so an extra "active" key would fail here as surely as a wrong
  // corner.
  EXPECT_EQ(Json::parse(queryItem(request, "where")), where) << "staff also see inactive markers";
  EXPECT_EQ(queryItem(request, "keys"),
            "name,location,iconID,height,heightAbove,fromSeaLevel,radius,width,modelImported,modelRotate,model,active,"
            "updatedAt,ratings");
  EXPECT_EQ(queryItem(request, "limit"), "200");
  expectBackendHeaders();
}

TEST_F(OnlineMarkerQueryTest, FailuresGiveNoMarkers) {
  // The first two replies carry a readable row, so an empty result shows that the status is what
  // rejects them; even 201 is not accepted. The others have a body that is no JSON, results that
  // are not a list, or nesting too deep to take.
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
  // Comes last because clearing the endpoint leaves nothing to send a request to, and the replies
  // above need one.
  platform::Preferences::instance().setString(kBackendEndpointKey, "");
  EXPECT_TRUE(runTask(fetchOnlineMarkersInBounds({0, 0, 1, 1})).empty()) << "no backend configured";
}

TEST_F(OnlineMarkerQueryTest, SharedMarkersFallBackToTheOfflineCopies) {
  std::vector<std::pair<GeoBox, int>> asked;
  bool storeFails = false;
  // The lambda refers to locals of this test, which lets storeFails be switched between calls; it
  // is valid only as long as they live.
  markersUserDataPort.fill({.offlineMarkersInBox = [&](GeoBox box, int limit) {
    asked.emplace_back(box, limit);
    if (storeFails) throw std::runtime_error("database disk image is malformed");
    return std::vector<OnlineMarker>{{.objectId = "stored"}};
  }});
  const GeoBox box{1, 2, 3, 4};

  server.route("GET", "/parse/classes/Marker", {.body = R"({"results":[{"objectId":"live","location":{"latitude":2,"longitude":3}}]})"});
  auto markers = runTask(sharedMarkersInBounds(box, 4000));
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].objectId, "live");
  EXPECT_TRUE(asked.empty()) << "a backend answer leaves the store unasked";

  server.route("GET", "/parse/classes/Marker", {.status = 502, .body = "bad gateway"});
  markers = runTask(sharedMarkersInBounds(box, 4000));
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].objectId, "stored");
  ASSERT_EQ(asked.size(), 1u);
  // The store is asked with the caller's box and limit unchanged, in WGS-84 and not in the datum
  // of the backend.
  EXPECT_EQ(asked[0], std::make_pair(box, 4000));

  storeFails = true;
  orvane::testing::LogCapture logs;
  // When backend and store both fail, the caller gets an empty list and the reason goes to the log
  // instead of an exception.
  EXPECT_TRUE(runTask(sharedMarkersInBounds(box, 4000)).empty());
  EXPECT_TRUE(logs.contains("database disk image is malformed"));
  markersUserDataPort.clear();
}

TEST_F(OnlineMarkerQueryTest, BuildingMarkersNearKeepBuildingIcons) {
  server.route("GET", "/parse/classes/Marker",
               {.body = R"({"results":[{"objectId":"a","iconID":199,"location":{"latitude":46,"longitude":7}},)"
                        R"({"objectId":"b","iconID":200,"location":{"latitude":46,"longitude":7}},)"
                        R"({"objectId":"c","iconID":299,"location":{"latitude":46,"longitude":7}},)"
                        R"({"objectId":"d","iconID":300,"location":{"latitude":46,"longitude":7}}]})"});
  const auto markers = runTask(buildingMarkersNear({46, 7}));
  // Of the icons 199, 200, 299 and 300, the two inside the building range remain, in the order of
  // the rows.
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].objectId, "b");
  EXPECT_EQ(markers[1].objectId, "c");
  EXPECT_EQ(queryItem(server.requests().at(0), "limit"), "200");

  // The cosine of 89.95 degrees is about 0.00087, which is below the floor of 0.001, so the floor
  // applies. The half width of 1000 m then becomes 1000 / 0.11132, about 8983 degrees.
  runTask(buildingMarkersNear({89.95, 7}));
  // Index 1 is the north-east corner, so subtracting the centre longitude of 7 leaves half the
  // width of the box.
  const Json box = Json::parse(queryItem(server.requests().at(1), "where"))["location"]["$within"]["$box"];
  // Near the pole both the clamped cosine and the polar factor of 0.001 widen the box.
  EXPECT_NEAR(box[1]["longitude"].get<double>() - 7, 1000.0 / (0.001 * 111320.0 * 0.001), 1e-6) << "near the pole";
}

}  // namespace
}  // namespace orvane::common
