/*
 * Exercises the searches for markers around a pin: building models, markers with heights, rooftops
 * under a point, and names nearby. Local rows come from a filled user data port, hidden tags from
 * the map port, rooftop answers from the geodata port, and shared markers from a local HTTP
 * server. The fixture's members feed those fills and record what was asked, so a test sets the
 * members first, runs the search, then inspects both the result and the recorded calls. The
 * rooftop search also depends on the process-wide ground state, whose generation number tells it
 * whether the pin has moved.
 */
#include "common/markers/nearby_markers.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "common/geo/geodesy.h"
#include "common/geo/map_datum.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "common/markers/ports.h"
#include "common/markers/user_marker_items.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using Json = nlohmann::json;
using orvane::testing::runTask;

// Lies outside mainland China, so no datum shift disturbs the distances measured from it.
const GeoPoint kPin{46.0, 7.0};

// A stored marker east of the pin at that distance, with the given values.
StoredMarkerRow markerAt(const std::string& sid, double metresEast, Json data, std::optional<int> iconColumn = 205) {
  const GeoPoint at = destinationPoint(kPin, metresEast, 90);
  // The position goes into the JSON alone, replacing latW and lngW if the data already had them.
  // The row's own lat and lng stay empty, so a search has to read the JSON to place the marker.
  data["latW"] = at.latitude;
  data["lngW"] = at.longitude;
  return {.sid = sid, .data = data.dump(), .title = "", .iconId = iconColumn, .lat = std::nullopt, .lng = std::nullopt};
}

// The user's markers, the hidden tags, the rooftop check and the shared
// markers on the local backend, as the other parts of the application give them.
class NearbyMarkersTest : public testing_support::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    // The fills capture this and read the members when a search runs, so a test may change items,
    // hiddenTags or roofs after SetUp and still have the change seen.
    store.emplace(markersUserDataPort, [this](MarkersUserDataPort& port) {
      port.userMarkersInBox = [this](int limit, GeoBox box) -> QCoro::Task<std::vector<StoredMarkerRow>> {
        askedLimits.push_back(limit);
        askedBoxes.push_back(box);
        co_return std::vector<StoredMarkerRow>(items);  // a copy: co_return moves from a member
      };
    });
    map.emplace(markersMapPort, [this](MarkersMapPort& port) {
      port.loadHiddenMarkerTags = [this]() -> QCoro::Task<std::set<std::string>> {
        co_return std::set<std::string>(hiddenTags);
      };
    });
    rooftops.emplace(markersGeodataPort, [this](MarkersGeodataPort& port) {
      port.standsOnCameraMarker = [this](CameraMarkerCandidate candidate, GeoPoint) -> QCoro::Task<bool> {
        checked.push_back(candidate.id);
        markerRefs[candidate.id] = candidate.markerRef;
        // Starting another ground check in the middle of a run makes the generation held by that
        // run out of date, just as a moved pin would.
        if (candidate.id == moveThePinAt) CameraPinGroundState::instance().startGroundCheck();
        co_return roofs.contains(candidate.id);
      };
    });
    server.route("GET", "/parse/classes/Marker", {.body = R"({"results":[]})"});
    // The ground state is a singleton that outlives each test, so a candidate left by an earlier
    // one would otherwise join the rooftop search here.
    CameraPinGroundState::instance().cameraMarkerLinkCandidate.reset();
  }
  void TearDown() override {
    // The fills hold lambdas that point at this fixture, so they are withdrawn before the members
    // and the base fixture go.
    rooftops.reset();
    map.reset();
    store.reset();
    CameraPinGroundState::instance().cameraMarkerLinkCandidate.reset();
    BackendFixture::TearDown();
  }

  void serveSharedMarkers(const Json& rows) {
    server.route("GET", "/parse/classes/Marker", {.body = Json{{"results", rows}}.dump()});
  }

  std::vector<StoredMarkerRow> items;
  std::set<std::string> hiddenTags;
  std::set<std::string> roofs;
  std::string moveThePinAt;
  std::vector<int> askedLimits;
  std::vector<GeoBox> askedBoxes;
  std::vector<std::string> checked;
  std::map<std::string, std::optional<std::string>> markerRefs;  // by candidate id
  std::optional<orvane::testing::ScopedPortFill<MarkersUserDataPort>> store;
  std::optional<orvane::testing::ScopedPortFill<MarkersMapPort>> map;
  std::optional<orvane::testing::ScopedPortFill<MarkersGeodataPort>> rooftops;
};

TEST_F(NearbyMarkersTest, BuildingMarkersWithAModelWithinAKilometre) {
  const Json model = {{"model", "v 0 0 0"}};
  Json tagged = model;
  tagged["tags"] = {"ruins"};
  Json sunk = model;
  sunk["bottomHeight"] = -3;
  sunk["heightAboveSeaLevel"] = "1";
  sunk["width"] = "12 m";
  // Each row probes one rule: 1001 m is past the kilometre and 999 m within it, a blank model
  // counts as none, icon 300 is just outside the building icons and 200 just inside, and a hidden
  // tag removes an otherwise valid marker. The default icon column is 205.
  items = {markerAt("far", 1001, model),
           markerAt("near", 999, model),
           markerAt("nomodel", 10, {{"model", "  "}}),
           markerAt("icon300", 10, model, 300),
           markerAt("icon200", 20, model, 200),
           markerAt("hidden", 30, tagged),
           markerAt("sunk", 5, sunk)};
  hiddenTags = {"ruins"};

  const auto markers = runTask(localBuildingMarkersNear(kPin));

  std::vector<std::string> ids;
  for (const auto& marker : markers) ids.push_back(marker.id);
  // The order is by distance, not by input: 5 m, 20 m, then 999 m.
  EXPECT_EQ(ids, (std::vector<std::string>{"sunk", "icon200", "near"}));
  EXPECT_EQ(markers[0].bottomHeight, 0) << "a negative bottom height counts as 0";
  // The flag was stored as the text "1" under heightAboveSeaLevel, and the width as "12 m", so
  // both loose forms have to be understood.
  EXPECT_TRUE(markers[0].fromSeaLevel);
  EXPECT_EQ(markers[0].width, 12.0);
  EXPECT_EQ(markers[0].model, "v 0 0 0");
  EXPECT_EQ(markers[0].title, "Untitled marker");
  EXPECT_NEAR(markers[2].distance, 999, 1e-6);
  EXPECT_EQ(askedLimits, std::vector<int>{3000});
  // The box reaches 700 m beyond the 1000 m search radius. The exact distance is tested
  // afterwards, which is why the marker at 1001 m is still dropped.
  EXPECT_EQ(askedBoxes.at(0), markerSearchBox(kPin, 1700));
}

TEST_F(NearbyMarkersTest, TheSearchBoxNeverDividesByLessThanOne) {
  // At the pole the cosine is practically zero, so metres per degree of longitude would vanish.
  // With the divisor held at 1, 700 m becomes 700 degrees: the box grows very wide but stays
  // finite. Latitude still uses 111320 m per degree and is not cut off at 90.
  const GeoBox polar = markerSearchBox({90, 10}, 700);
  EXPECT_DOUBLE_EQ(polar.east - 10, 700.0);
  EXPECT_NEAR(polar.north - 90, 700.0 / 111320, 1e-12);
  // At the equator the cosine is 1, so 1113.2 / 111320 gives 0.01 degrees.
  const GeoBox equator = markerSearchBox({0, 10}, 1113.2);
  EXPECT_NEAR(equator.east - 10, 0.01, 1e-12);
}

TEST_F(NearbyMarkersTest, HeightMarkersNeedAHeightOrAMeaningfulBottom) {
  struct Case {
    const char* sid;
    Json data;
    bool kept;
  };
  // A positive height is enough by itself. A bottom of 0 says something only when measured from
  // sea level, since 0 above ground is the ordinary case; the text "yes" does not count as a true
  // flag. A bottom of 2.5 above ground is kept even without a height.
  const std::vector<Case> cases = {
      {"height", {{"height", 25}}, true},
      {"zero bottom above sea", {{"bottomHeight", 0}, {"fromSeaLevel", true}}, true},
      {"zero bottom above ground", {{"bottomHeight", 0}, {"fromSeaLevel", "yes"}}, false},
      {"ground bottom", {{"heightAbove", "2.5"}}, true},
      {"nothing", {{"title", "Bench"}}, false},
      {"negative height", {{"height", -4}}, false},
  };
  for (const auto& c : cases) items.push_back(markerAt(c.sid, 100, c.data));
  const auto markers = runTask(localHeightMarkersWithin(kPin, 500));
  std::set<std::string> kept;
  for (const auto& marker : markers) kept.insert(marker.id);
  for (const auto& c : cases) EXPECT_EQ(kept.contains(c.sid), c.kept) << c.sid;
  // The same 700 m margin as for buildings: 500 + 700 = 1200.
  EXPECT_EQ(askedBoxes.at(0), markerSearchBox(kPin, 1200));

  // The bottom lands in exactly one of two optionals, depending on its reference level, and the
  // other stays empty. A missing marker would skip these checks, but the loop over the cases has
  // already caught that.
  for (const auto& marker : markers) {
    if (marker.id == "zero bottom above sea") {
      EXPECT_EQ(marker.seaLevelBottom, 0.0);
      EXPECT_EQ(marker.groundBottom, std::nullopt);
    }
    if (marker.id == "ground bottom") {
      EXPECT_EQ(marker.groundBottom, 2.5);
      EXPECT_EQ(marker.seaLevelBottom, std::nullopt);
      EXPECT_EQ(marker.height, 0);
    }
  }
}

TEST_F(NearbyMarkersTest, TitlesIconsAndPositionsFallBackInOrder) {
  const GeoPoint shanghai{31.2304, 121.4737};
  // The shift between the two datums is hundreds of metres here, more than the 100 m search radius
  // used below. A position taken without converting it back would drop the marker altogether.
  const GeoPoint display = wgs84ToGcj02(shanghai);
  const GeoPoint pin = shanghai;
  // The row columns hold the display datum too, as the store writes them.
  items = {
      {.sid = "columns",
       .data = R"({"height":3,"title":"  "})",
       .title = "Column title",
       .iconId = std::nullopt,
       .lat = display.latitude,
       .lng = display.longitude},
      {.sid = "display",
       .data = Json{{"height", 3}, {"icon", "12"}, {"lat", display.latitude}, {"lng", display.longitude}}.dump(),
       .title = "",
       .iconId = std::nullopt,
       .lat = std::nullopt,
       .lng = std::nullopt},
      {.sid = "truncated",
       .data = R"({"height":3,"icon":12.7,"title":" Tower "})",
       .title = "",
       .iconId = std::nullopt,
       .lat = display.latitude,
       .lng = display.longitude},
      {.sid = "unplaced", .data = "not json", .title = "x", .iconId = 1, .lat = std::nullopt, .lng = std::nullopt},
  };
  const auto markers = runTask(localHeightMarkersWithin(pin, 100));
  // The unplaced row has neither readable JSON nor column coordinates, so it has no position and
  // is left out without failing the other three.
  ASSERT_EQ(markers.size(), 3u);
  std::map<std::string, LocalHeightMarker> byId;
  for (const auto& marker : markers) byId[marker.id] = marker;
  EXPECT_EQ(byId["columns"].title, "Column title");
  // With no icon in the JSON or the column, the id falls back to 0. In the JSON, the text "12" and
  // the number 12.7 both give 12.
  EXPECT_EQ(byId["columns"].iconId, 0);
  EXPECT_EQ(byId["display"].title, "Untitled marker");
  EXPECT_EQ(byId["display"].iconId, 12);
  EXPECT_LT(byId["display"].distance, 1.0) << "display-datum coordinates are read back to WGS-84";
  EXPECT_LT(byId["columns"].distance, 1.0) << "so are the row's columns";
  EXPECT_EQ(byId["truncated"].title, "Tower");
  EXPECT_EQ(byId["truncated"].iconId, 12);
}

TEST_F(NearbyMarkersTest, HeightMarkersNearbyCombineLocalAndShared) {
  items = {markerAt("local", 300, {{"height", 10}, {"title", "Mast"}})};
  // The shared markers stand at 200 m and 1200 m and the local one at 300 m, so the merged list
  // has to interleave the two sources by distance. The one at 1200 m is beyond the search.
  const GeoPoint sharedAt = destinationPoint(kPin, 200, 0);
  const GeoPoint farAt = destinationPoint(kPin, 1200, 0);
  serveSharedMarkers(Json::array({{{"objectId", "s1"},
                                   {"name", "  "},
                                   {"height", 30000},
                                   {"heightAbove", 2000},
                                   {"fromSeaLevel", true},
                                   {"location", {{"latitude", sharedAt.latitude}, {"longitude", sharedAt.longitude}}}},
                                  {{"objectId", "s2"},
                                   {"name", "No height"},
                                   {"location", {{"latitude", sharedAt.latitude}, {"longitude", sharedAt.longitude}}}},
                                  {{"objectId", "s3"},
                                   {"name", "Far"},
                                   {"height", 5000},
                                   {"location", {{"latitude", farAt.latitude}, {"longitude", farAt.longitude}}}}}));

  const auto markers = runTask(nearbyHeightMarkers(kPin));

  ASSERT_EQ(markers.size(), 2u);
  // A blank shared name becomes "Marker", whereas a blank local title becomes "Untitled marker".
  EXPECT_EQ(markers[0].title, "Marker");
  EXPECT_EQ(markers[0].source, "Shared");
  // Shared lengths are stored in millimetres: 30000 gives 30 m and a base of 2000 gives 2 m. The
  // marker without a height or a base is dropped.
  EXPECT_EQ(markers[0].height, 30);
  EXPECT_EQ(markers[0].seaLevelBottom, 2.0);
  EXPECT_NEAR(markers[0].distance, 200, 1e-6);
  EXPECT_EQ(markers[1].title, "Mast");
  EXPECT_EQ(markers[1].source, "Local");
  EXPECT_EQ(queryItem(server.requests().at(0), "limit"), "200");

  server.route("GET", "/parse/classes/Marker", {.status = 503});
  EXPECT_EQ(runTask(nearbyHeightMarkers(kPin)).size(), 1u) << "the local part stays when the shared query fails";
}

TEST_F(NearbyMarkersTest, RooftopCandidatesAreCheckedNearestFirst) {
  const GeoPoint sharedAt = destinationPoint(kPin, 40, 0);
  // The stored distance of 999 is deliberately wrong. If the search trusted it, this candidate
  // would be checked last instead of between the local marker at 3 m and the shared one at 40 m.
  CameraPinGroundState::instance().cameraMarkerLinkCandidate = CameraMarkerCandidate{.id = "link:camera_marker",
                                                                             .title = "Camera Marker",
                                                                             .point = destinationPoint(kPin, 20, 0),
                                                                             .height = 12,
                                                                             .heightIsElevation = false,
                                                                             .distance = 999,
                                                                             .width = 2.0,
                                                                             .overlayText = std::nullopt,
                                                                             .markerRef = std::nullopt};
  OnlineMarker shared;
  shared.objectId = "s1";
  shared.name = "Hall";
  shared.latitude = sharedAt.latitude;
  shared.longitude = sharedAt.longitude;
  shared.heightAboveGround = std::nullopt;
  shared.modelId = "mod1";
  LocalBuildingMarker local;
  local.id = "l1";
  local.title = "Shed";
  local.point = kPin;
  local.distance = 3;
  local.bottomHeight = 4;
  local.fromSeaLevel = true;
  roofs = {"link:camera_marker", "local:l1"};
  // The generation is taken before the run and handed to it, so that the run can tell later
  // whether a newer check has begun.
  const int generation = CameraPinGroundState::instance().startGroundCheck();

  const auto hits = runTask(rooftopMarkersUnder(kPin, {shared}, {local}, generation));

  ASSERT_TRUE(hits.has_value());
  // Local ids carry the prefix "local:" so that they cannot be confused with the ids of shared
  // markers in the same list.
  EXPECT_EQ(checked, (std::vector<std::string>{"local:l1", "link:camera_marker", "s1"}));
  EXPECT_EQ(markerRefs["s1"], "s1") << "a shared marker's text is fetched by its own id, not its model's";
  EXPECT_EQ(markerRefs["local:l1"], std::nullopt);
  EXPECT_EQ(markerRefs["link:camera_marker"], std::nullopt);
  ASSERT_EQ(hits->size(), 2u);
  // The local hit carries the marker's bottom height and sea level flag, and keeps the distance of
  // 3 it came with although its point is the pin itself.
  EXPECT_EQ((*hits)[0], (CameraMarkerHit{"Shed", 4, true, 3}));
  EXPECT_EQ((*hits)[1].title, "Camera Marker");
  EXPECT_NEAR((*hits)[1].distance, 20, 0.1) << "measured anew from the point";

  checked.clear();
  // The second candidate now starts a newer check while it is being tested. The hits gathered so
  // far are thrown away and nullopt is returned, which differs from an empty list: the answer is
  // void, not negative.
  moveThePinAt = "link:camera_marker";
  EXPECT_EQ(runTask(rooftopMarkersUnder(kPin, {shared}, {local}, CameraPinGroundState::instance().startGroundCheck())),
            std::nullopt);
  EXPECT_EQ(checked.size(), 2u) << "the run stops once the pin has moved";
}

TEST_F(NearbyMarkersTest, LocalMarkerIdsUnderThePoint) {
  const Json model = {{"model", "kml_polygon 1"}};
  items = {markerAt("a", 5, model), markerAt("b", 10, model)};
  roofs = {"local:b"};
  // Both markers are checked, nearest first, but the ids come back without the "local:" prefix
  // used for the check.
  EXPECT_EQ(runTask(localMarkerIdsUnder(kPin)), std::vector<std::string>{"b"});
  EXPECT_EQ(checked, (std::vector<std::string>{"local:a", "local:b"}));

  rooftops.reset();
  // Without a rooftop check the question cannot be answered, so the error reaches the caller
  // instead of looking like an empty result.
  EXPECT_THROW(runTask(localMarkerIdsUnder(kPin)), std::runtime_error);
}

TEST_F(NearbyMarkersTest, MarkerNamesNearby) {
  const Json model = {{"model", "v 1 2 3"}};
  Json named = model;
  named["title"] = " Chapel ";
  items = {markerAt("a", 50, named, 10), markerAt("b", 20, model, 210), markerAt("c", 1100, named, 210)};
  auto names = runTask(nearbyLocalMarkerNames(kPin, false));
  // Taking the distances from the result itself pins the names and their order: 20 m before 50 m.
  // The marker at 1100 m is too far, and the title loses its outer spaces.
  EXPECT_EQ(names, (std::vector<NamedMarkerDistance>{{"Untitled marker", names.at(0).distance},
                                                     {"Chapel", names.at(1).distance}}));
  // Passing true narrows the names by icon; the shared rows below show the same switch keeping
  // icon 250 and dropping icon 3.
  EXPECT_EQ(runTask(nearbyLocalMarkerNames(kPin, true)).size(), 1u);
  store.reset();
  EXPECT_TRUE(runTask(nearbyLocalMarkerNames(kPin, false)).empty()) << "a store failure gives no names";

  const GeoPoint near = destinationPoint(kPin, 500, 180);
  const GeoPoint far = destinationPoint(kPin, 1100, 180);
  serveSharedMarkers(Json::array(
      {{{"name", " Barn "}, {"iconID", 3}, {"location", {{"latitude", far.latitude}, {"longitude", far.longitude}}}},
       {{"name", "Mill"}, {"iconID", 250}, {"location", {{"latitude", near.latitude}, {"longitude", near.longitude}}}},
       {{"name", " Barn "}, {"iconID", 3}, {"location", {{"latitude", near.latitude}, {"longitude", near.longitude}}}},
       {{"name", ""}, {"iconID", 250}, {"location", {{"latitude", near.latitude}, {"longitude", near.longitude}}}}}));
  names = runTask(nearbyOnlineMarkerNames(kPin, false));
  // The Barn at 1100 m and the nameless marker drop out. Unlike a local marker, a shared one
  // without a name gets no substitute title.
  ASSERT_EQ(names.size(), 2u);
  // Mill and the nearer Barn share one point, so their distances are equal and the order expected
  // is that of the rows.
  EXPECT_EQ(names[0].name, "Mill");
  EXPECT_EQ(names[1].name, "Barn");
  EXPECT_NEAR(names[0].distance, haversineDistanceMeters(kPin, near), 1e-9);
  names = runTask(nearbyOnlineMarkerNames(kPin, true));
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].name, "Mill");
}

}  // namespace
}  // namespace orvane::common
