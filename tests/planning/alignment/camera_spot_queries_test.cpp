/*
 * Checks the building blocks of the camera spot search, then the requests and joins made from
 * them. Pure functions get hand-made rows and terrain. The backend queries run against a local
 * server whose canned replies do no filtering, so the tests there compare the request parameters
 * as well as the result. Routes are set before a query runs, and requests pile up in
 * server.requests() in the order sent, which the index checks rely on. The user's own markers come
 * through a port that CameraMarkerSpotsTest fills in SetUp and clears by TearDown.
 */
#include "planning/alignment/camera_spot_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "common/geo/geodesy.h"
#include "common/markers/ports.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using common::AlignCameraCandidate;
using common::GeoPoint;
using common::StoredMarkerRow;
using Json = nlohmann::json;

// The rows from cameraRow lie 0.01 degrees north of this point, about 1.1 km.
const GeoPoint kCentre{46.0, 7.0};

// Writes the position after taking the caller's data, so a latW or lngW passed in is overwritten;
// a test that needs another place must rebuild row.data. Passing {} gives a null value, which the
// first assignment turns into an object. The icon argument fills the column only, not the data.
StoredMarkerRow cameraRow(Json data, std::optional<int> icon = std::nullopt) {
  data["latW"] = 46.01;
  data["lngW"] = 7.0;
  return {.sid = "s1", .data = data.dump(), .title = "Row title", .iconId = icon};
}

// Scans a range wider than the icons themselves, so a wrongly accepted neighbour such as 202 or
// 221 fails the comparison too.
TEST(CameraMarkerIcon, TheSevenCameraLocationIcons) {
  std::vector<int> camera;
  for (int icon = 150; icon <= 300; ++icon) {
    if (isCameraMarkerIcon(icon)) camera.push_back(icon);
  }
  EXPECT_EQ(camera, (std::vector<int>{200, 201, 216, 217, 218, 219, 220}));
}

TEST(LocalCameraMarkerSpot, KeepsActiveCameraMarkersWithinTheRadius) {
  struct Case {
    const char* name;
    StoredMarkerRow row;
    bool kept;
  };
  // The cases fix two rules. The icon column wins over the icon in the data: 205 in the column
  // drops a row whose data says 200, and the data is read only when the column is empty, as text
  // or number. A missing active counts as active, but a present one must be true in some form:
  // "TRUE" and 1 pass, "yes" and 0 do not. Data that cannot be parsed does not lose the row, since
  // the column's icon and the lat and lng columns still place it.
  const Case cases[] = {
      {"icon column of a camera marker", cameraRow({}, 200), true},
      {"no icon column, text icon in the data", cameraRow({{"icon", "218"}}), true},
      {"no icon column, number icon", cameraRow({{"icon", 220.0}}), true},
      {"building icon in the column", cameraRow({{"icon", 200}}, 205), false},
      {"no icon at all", cameraRow({}), false},
      {"active TRUE in capitals", cameraRow({{"active", "TRUE"}}, 216), true},
      {"active number 1", cameraRow({{"active", 1}}, 216), true},
      {"active text yes", cameraRow({{"active", "yes"}}, 216), false},
      {"active number 0", cameraRow({{"active", 0}}, 216), false},
      {"active false", cameraRow({{"active", false}}, 216), false},
      {"no position", {.sid = "s2", .data = "{}", .iconId = 200}, false},
      {"data that is no JSON", {.sid = "s3", .data = "{broken", .iconId = 200, .lat = 46.01, .lng = 7.0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localCameraMarkerSpot(c.row, kCentre, 5000).has_value(), c.kept) << c.name;
  }
  EXPECT_FALSE(localCameraMarkerSpot(cameraRow({}, 200), kCentre, 1000)) << "1.1 km away, 1 km radius";
}

TEST(LocalCameraMarkerSpot, FillsTheSpotFromTheData) {
  const auto spot = localCameraMarkerSpot(
      cameraRow({{"title", "  Ridge hide "}, {"model", " box "}, {"pictures", {"a.jpg"}}, {"readonly", "1"}}, 201),
      kCentre, 5000);
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->source, common::AlignCameraSource::marker);
  EXPECT_EQ(spot->title, "Ridge hide");
  EXPECT_EQ(spot->iconId, 201);
  EXPECT_TRUE(spot->hasModel);
  EXPECT_TRUE(spot->hasPictures);
  EXPECT_TRUE(spot->readonly);
  EXPECT_TRUE(spot->local);
  EXPECT_EQ(spot->score, 0);
  EXPECT_NEAR(spot->distance, common::geodesicDistance(kCentre, {46.01, 7.0}), 1e-6);

  // The title falls back in steps: the trimmed title in the data, then the row's title column,
  // then "Camera marker". An empty pictures array counts as no pictures.
  const auto plain = localCameraMarkerSpot(cameraRow({{"title", " "}, {"pictures", Json::array()}}, 201), kCentre, 5000);
  EXPECT_EQ(plain->title, "Row title");
  EXPECT_FALSE(plain->hasPictures);
  EXPECT_FALSE(plain->readonly);
  StoredMarkerRow untitled = cameraRow({}, 201);
  untitled.title.clear();
  EXPECT_EQ(localCameraMarkerSpot(untitled, kCentre, 5000)->title, "Camera marker");
}

TEST(DedupeCameraSpots, KeysByLowerCaseTitleAndFourDecimals) {
  const auto spot = [](const char* title, double lat, double score) {
    return AlignCameraCandidate{.title = title, .point = {lat, 7.0}, .score = score};
  };
  // Rounded to four decimals, 46.00001 and 46.00004 both become 46.0000, while 46.0001 stays
  // apart. A greater score replaces the whole entry but keeps its place: TOWER with 5 takes over
  // the slot of Tower with 3, so the list stays in order of first appearance.
  const std::vector<AlignCameraCandidate> spots{
      spot("Hide", 46.00001, 0), spot("Tower", 46.1, 3), spot("hide", 46.00004, 0),  // same key, not greater
      spot("TOWER", 46.1, 5),                                                         // same key, greater
      spot("Hide", 46.0001, 1),                                                       // another 4th decimal
  };
  const auto kept = dedupeCameraSpots(spots);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].title, "Hide");
  EXPECT_EQ(kept[0].point.latitude, 46.00001) << "an equal score keeps the first";
  EXPECT_EQ(kept[1].title, "TOWER");
  EXPECT_EQ(kept[1].score, 5);
  EXPECT_EQ(kept[2].point.latitude, 46.0001);
}

TEST(SearchBoxForRadius, GrowsByTheRadiusAndClamps) {
  // 11132 m at 111320 m per degree is 0.1 degrees of latitude; at 60 degrees north the same length
  // spans 0.1 / 0.5 = 0.2 degrees of longitude.
  const common::GeoBox box = searchBoxForRadius({60, 10}, 11132);
  EXPECT_NEAR(box.south, 59.9, 1e-9);
  EXPECT_NEAR(box.north, 60.1, 1e-9);
  EXPECT_NEAR(box.east - 10, 0.2, 1e-9) << "cos 60° halves the metres of a degree";
  EXPECT_NEAR(10 - box.west, 0.2, 1e-9);
  // 50 km is about 0.45 degrees, which passes the pole and is cut to 90. Divided by the smallest
  // factor it becomes about 449 degrees of longitude, so both sides are cut at 180 rather than
  // wrapped.
  const common::GeoBox pole = searchBoxForRadius({89.99, 179.9}, 50'000);
  EXPECT_EQ(pole.north, 90);
  EXPECT_EQ(pole.east, 180);
  EXPECT_EQ(pole.west, -180) << "the polar factor is at least 0.001";
}

TEST(LookoutNaming, MinimumDistanceAndCompassPoints) {
  // The minimum is a tenth of the radius but no less than 1000 m, cut to a whole number: 20009
  // gives 2000.9 and so 2000, not 2001.
  for (const auto& [radius, minimum] : {std::pair{5000.0, 1000}, {10000.0, 1000}, {20000.0, 2000}, {50000.0, 5000},
                                        {20009.0, 2000}}) {
    EXPECT_EQ(lookoutMinimumDistance(radius), minimum) << radius;
  }
  // Sixteen sectors of 22.5 degrees are centred on their names, and a boundary belongs to the next
  // one: 11.25 is already NNE, and 348.75 is already N. Bearings outside 0 to 360 wrap first, so
  // -22.5 reads as 337.5 and 382.5 as 22.5.
  const std::pair<double, const char*> bearings[] = {
      {0, "N"},      {11.24, "N"},  {11.25, "NNE"}, {22.5, "NNE"}, {45, "NE"},   {67.5, "ENE"}, {90, "E"},
      {112.5, "ESE"}, {135, "SE"},  {157.5, "SSE"}, {180, "S"},    {202.5, "SSW"}, {225, "SW"}, {247.5, "WSW"},
      {270, "W"},    {292.5, "WNW"}, {315, "NW"},  {337.5, "NNW"}, {348.74, "NNW"}, {348.75, "N"}, {359.9, "N"},
      {-22.5, "NNW"}, {382.5, "NNE"}};
  for (const auto& [bearing, name] : bearings) EXPECT_EQ(compassPointName(bearing), name) << bearing;
}

TEST(LookoutSpot, NamedByBearingAndScoredByVisibleFraction) {
  const GeoPoint north{46.05, 7.0};
  const auto spot = lookoutSpot(kCentre, north, 0.75);
  EXPECT_EQ(spot.source, common::AlignCameraSource::lookout);
  EXPECT_EQ(spot.title, "Lookout N");
  EXPECT_EQ(spot.score, 75);
  EXPECT_EQ(spot.lookoutScore, 0.75);
  EXPECT_EQ(spot.elevation, std::nullopt);
  EXPECT_EQ(spot.iconId, std::nullopt);
  EXPECT_FALSE(spot.local);
  EXPECT_TRUE(spot.active);
  EXPECT_NEAR(spot.distance, common::geodesicDistance(kCentre, north), 1e-6);
  EXPECT_EQ(lookoutSpot(kCentre, {46.0, 6.95}, 1.4).title, "Lookout W");
  EXPECT_EQ(lookoutSpot(kCentre, {46.0, 6.95}, 1.4).lookoutScore, 1.0) << "the fraction is clamped to 0..1";
  // The score comes from the clamped fraction times 100, so -0.2 gives 0 and not -20. The bearing
  // runs from the centre to the spot, here about 137 degrees, which is SE.
  EXPECT_EQ(lookoutSpot(kCentre, {45.97, 7.04}, -0.2).score, 0);
  EXPECT_EQ(lookoutSpot(kCentre, {45.97, 7.04}, 0).title, "Lookout SE");
}

TEST(LookoutSpot, TheScanAroundASummitGivesNamedSpotsBeyondTheMinimumDistance) {
  // A summit of 1000 m at the subject falling 0.1 m per metre: its 10 m mast
  // is in sight from the whole flank, so every profile ends in a lookout at
  // the search radius.
  constexpr double kMetresPerDegree = 6'378'137.0 * 3.14159265358979 / 180.0;
  const GeoPoint summit{0.0, 0.0};
  // Scaling hypot of the degrees to metres works because the summit is at 0, 0, where a degree of
  // longitude is as long as one of latitude. The slope reaches 0 only at 10 km, so a 5 km scan
  // stays on the flank, ending at about 500 m.
  const ElevationSampler cone = [&](double latitude, double longitude) -> std::optional<double> {
    return std::max(0.0, 1000 - 0.1 * std::hypot(latitude, longitude) * kMetresPerDegree);
  };
  const auto spots = lookoutSpotsOn(cone, summit, 5000, 10);
  // The scan gives one spot per whole degree, clockwise from north, so the index is the bearing.
  ASSERT_EQ(spots.size(), 360u);
  EXPECT_EQ(spots[0].title, "Lookout N");
  EXPECT_EQ(spots[90].title, "Lookout E");
  EXPECT_EQ(spots[180].title, "Lookout S");
  for (const AlignCameraCandidate& spot : spots) {
    EXPECT_EQ(spot.source, common::AlignCameraSource::lookout);
    EXPECT_NEAR(spot.distance, 5000, 1);
    EXPECT_GT(spot.score, 66);
  }
  // A flat plain has no lookout standing out within a radius under the
  // minimum distance of 1000 m.
  const ElevationSampler plain = [](double, double) -> std::optional<double> { return 0.0; };
  EXPECT_TRUE(lookoutSpotsOn(plain, summit, 900, 10).empty());
}

// The failure reaches the caller as an exception, unlike in findNearestLandmarkId, which turns its
// failures into nullopt.
TEST(FindLookoutSpots, AnAreaWithoutTerrainIsAFailureNotAnEmptyScan) {
  // No elevation tile of this area is on the test machine, nor can one be fetched.
  EXPECT_THROW(orvane::testing::runTask(findLookoutSpots({46.5, 8.5}, 2000, 10), std::chrono::seconds(30)),
               std::runtime_error);
}

// The nearest-landmark question ("$nearSphere") needs a geo index that the
// backend peer's database lacks; its form is checked on the local server.
class NearestLandmarkTest : public common::testing_support::BackendFixture {};

// The where clauses are compared as parsed JSON, so key order and 7 against 7.0 do not matter.
TEST_F(NearestLandmarkTest, AsksForTheNearestLiveLandmarkWithin5Km) {
  server.route("GET", "/parse/classes/Landmark", {.body = R"({"results":[{"objectId":"L1"}]})"});
  server.route("GET", "/parse/classes/CameraLocation",
               {.body = R"({"results":[{"name":"Ridge","location":{"latitude":46.01,"longitude":7}}]})"});
  const auto spots = orvane::testing::runTask(fetchLandmarkCameraSpots(kCentre, std::nullopt));
  ASSERT_EQ(spots.size(), 1u);
  ASSERT_EQ(server.requests().size(), 2u);
  const auto& nearest = server.requests()[0];
  EXPECT_EQ(Json::parse(queryItem(nearest, "where")),
            Json::parse(R"({"delete":{"$ne":true},"active":true,"location":{"$nearSphere":)"
                        R"({"__type":"GeoPoint","latitude":46.0,"longitude":7.0},"$maxDistanceInKilometers":5.0}})"));
  EXPECT_EQ(queryItem(nearest, "keys"), "objectId");
  EXPECT_EQ(queryItem(nearest, "limit"), "1");
  // $nearSphere already sorts by distance, so limit 1 yields the nearest; an order of its own
  // would override that.
  EXPECT_EQ(queryItem(nearest, "order"), "");
  const auto& known = server.requests()[1];
  EXPECT_EQ(Json::parse(queryItem(known, "where")),
            Json::parse(R"({"delete":{"$ne":true},"active":true,)"
                        R"("landmark":{"__type":"Pointer","className":"Landmark","objectId":"L1"}})"));
  EXPECT_EQ(queryItem(known, "keys"), "name,location,adjusted_lat,adjusted_lng,adjusted_popularity,elevation");
  EXPECT_EQ(queryItem(known, "order"), "-adjusted_popularity");
  EXPECT_EQ(queryItem(known, "limit"), "200");
  expectBackendHeaders();
}

TEST_F(NearestLandmarkTest, AGivenIdOrNoLandmarkAsksOnce) {
  server.route("GET", "/parse/classes/Landmark", {.body = R"({"results":[]})"});
  server.route("GET", "/parse/classes/CameraLocation", {.body = R"({"results":[]})"});
  EXPECT_TRUE(orvane::testing::runTask(fetchLandmarkCameraSpots(kCentre, std::nullopt)).empty());
  ASSERT_EQ(server.requests().size(), 1u) << "no landmark within 5 km: no spot request";
  EXPECT_EQ(server.requests()[0].path, "/parse/classes/Landmark");
  orvane::testing::runTask(fetchLandmarkCameraSpots(kCentre, std::string("L9")));
  // The count includes the request of the first call, so the second call sent exactly one.
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[1].path, "/parse/classes/CameraLocation") << "a given id skips the nearest question";
}

// The user's store answers through its port; the community's markers come
// from the local server.
class CameraMarkerSpotsTest : public common::testing_support::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    store.emplace(common::markersUserDataPort, [this](common::MarkersUserDataPort& port) {
      // Returns rows whatever box is asked for and only notes the arguments, so filtering by icon
      // has to happen in the code under test.
      port.userMarkersInBox = [this](int limit, common::GeoBox box) -> QCoro::Task<std::vector<StoredMarkerRow>> {
        askedLimit = limit;
        askedBox = box;
        co_return std::vector<StoredMarkerRow>(rows);  // a copy: co_return moves from a member
      };
    });
  }
  void TearDown() override {
    store.reset();
    BackendFixture::TearDown();
  }

  std::vector<StoredMarkerRow> rows;
  int askedLimit = 0;
  common::GeoBox askedBox;
  // Optional so that the port is filled after the base SetUp and can be emptied at a chosen
  // moment, even within a test.
  std::optional<orvane::testing::ScopedPortFill<common::MarkersUserDataPort>> store;
};

TEST_F(CameraMarkerSpotsTest, OnlineAndLocalJoinWithoutDuplicates) {
  rows = {cameraRow({{"title", "hide"}}, 218), cameraRow({{"title", "Own spot"}, {"latW", 46.02}}, 200),
          cameraRow({{"title", "Summit cross"}}, 205)};
  // cameraRow has put this row at 46.01, so its data is rebuilt to place it at 46.02. The first
  // row stays at 46.01 and, in lower case, shares title and position with the online HIDE.
  rows[1].data = Json{{"title", "Own spot"}, {"latW", 46.02}, {"lngW", 7.0}}.dump();
  server.route("GET", "/parse/classes/Marker",
               {.body = R"({"results":[{"objectId":"m1","name":"HIDE","iconID":218,"active":false,)"
                        R"("location":{"latitude":46.01,"longitude":7.0}},)"
                        R"({"objectId":"m2","name":"Chapel","iconID":305,"location":{"latitude":46.01,"longitude":7.0}}]})"});
  const auto spots =
      orvane::testing::runTask(findCameraSpots(std::nullopt, kCentre, common::AlignCameraSource::marker, 5000));
  ASSERT_EQ(spots.size(), 2u);
  EXPECT_EQ(spots[0].title, "HIDE") << "the online copy is kept";
  EXPECT_FALSE(spots[0].local);
  EXPECT_FALSE(spots[0].active) << "an online spot carries the marker's active flag";
  EXPECT_EQ(spots[1].title, "Own spot");
  EXPECT_TRUE(spots[1].local);

  EXPECT_EQ(askedLimit, 3000);
  const common::GeoBox box = searchBoxForRadius(kCentre, 5000);
  // Both differences are negative because the asked box reaches further out on each side, by 700 /
  // 111320 or about 0.0063 degrees.
  EXPECT_NEAR(box.north - askedBox.north, -700 / 111320.0, 1e-9) << "the local box is grown by 700 m";
  EXPECT_NEAR(askedBox.south - box.south, -700 / 111320.0, 1e-9);
  EXPECT_EQ(queryItem(server.requests().at(0), "limit"), "2000");
}

TEST_F(CameraMarkerSpotsTest, LocalSubjectsLeaveOutCameraMarkers) {
  // The icon rule works in reverse for subjects: 218 is a camera icon and drops out, 305 is not
  // and stays.
  rows = {cameraRow({{"title", "Hide"}}, 218), cameraRow({{"title", "Chapel"}}, 305)};
  const auto targets = orvane::testing::runTask(localMarkerTargetsInBox(kCentre, searchBoxForRadius(kCentre, 5000), 5000));
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].title, "Chapel");
  EXPECT_EQ(askedLimit, 3000);
  // Empties the port early; the reset in TearDown then finds an empty optional and does nothing.
  store.reset();
  EXPECT_TRUE(orvane::testing::runTask(localMarkerTargetsInBox(kCentre, searchBoxForRadius(kCentre, 5000), 5000)).empty())
      << "without a store";
}

TEST_F(NearestLandmarkTest, FailuresGiveNone) {
  // The first reply has a usable body, so only its status can reject it. The others break one
  // layer each: the syntax, the outer object, the type of objectId and the results array.
  const std::vector<orvane::testing::LocalHttpServer::Response> replies = {
      {.status = 500, .body = R"({"results":[{"objectId":"L1"}]})"},
      {.body = "not json"},
      {.body = R"([{"objectId":"L1"}])"},
      {.body = R"({"results":[{"objectId":7}]})"},
      {.body = R"({"results":{"objectId":"L1"}})"},
  };
  for (const auto& reply : replies) {
    server.route("GET", "/parse/classes/Landmark", reply);
    EXPECT_EQ(orvane::testing::runTask(findNearestLandmarkId(kCentre)), std::nullopt) << reply.body;
  }
  server.route("GET", "/parse/classes/CameraLocation", {.status = 404, .body = "{}"});
  EXPECT_TRUE(orvane::testing::runTask(fetchLandmarkCameraSpots(kCentre, std::string("L1"))).empty());
  // None of the three rows yields a position: one has no location, one is a bare number, and one
  // has a number as its location. They must be skipped without an exception.
  server.route("GET", "/parse/classes/CameraLocation", {.body = R"({"results":[{"name":"x"},5,{"location":1}]})"});
  EXPECT_TRUE(orvane::testing::runTask(fetchLandmarkCameraSpots(kCentre, std::string("L1"))).empty())
      << "rows without a position are dropped";
}

}  // namespace
}  // namespace orvane::planning
