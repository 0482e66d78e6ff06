#include "user_data/plans/core/plan_import_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/geo/map_datum.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// A point in mainland China, where GCJ-02 and WGS-84 differ by hundreds of metres.
constexpr common::GeoPoint kBeijing{39.9087, 116.3975};

TEST(PlanImportItems, ListsMapsAndTheirMarkers) {
  const Json marker = {{"lat", 1}, {"lng", 2}};
  EXPECT_EQ(readPlanJsonItems(Json::array({marker, marker})).size(), 2u);
  // "markers" inside "map", else in the document itself; no list makes the map the one item.
  EXPECT_EQ(readPlanJsonItems(Json{{"map", {{"markers", {marker}}}}, {"markers", {marker, marker}}}).size(), 1u);
  EXPECT_EQ(readPlanJsonItems(Json{{"markers", {marker, marker}}}).size(), 2u);
  EXPECT_EQ(readPlanJsonItems(Json{{"map", 5}, {"markers", {marker, marker}}}).size(), 2u);
  EXPECT_EQ(readPlanJsonItems(marker), std::vector<Json>{marker});
  EXPECT_EQ(readPlanJsonItems(Json{{"markers", "none"}}).size(), 1u);
  EXPECT_TRUE(readPlanJsonItems(Json("text")).empty());
  EXPECT_TRUE(readPlanJsonItems(Json(3)).empty());
}

TEST(PlanImportItems, AnElementThatIsNoMapFailsNamingItsPlace) {
  try {
    readPlanJsonItems(Json{{"markers", {{{"lat", 1}}, "oops"}}});
    FAIL() << "no error";
  } catch (const PlanImportDocumentError& error) {
    EXPECT_STREQ(error.what(), "marker 2 of the list is not an object");
  }
}

TEST(PlanImportItems, UsableMarkersHaveNumbersOrNumericTextsAfterTheLegacyKeys) {
  const std::vector<Json> items = {
      {{"lat", 1}, {"lng", 2}},
      {{"lat", " 1.5 "}, {"lng", "-2"}},
      {{"latitude", 3}, {"longitude", 4}},
      {{"latitude", 3}, {"lon", 4}},
      {{"lat", "north"}, {"lng", 2}},
      {{"lat", 1}},
      {{"lat", nullptr}, {"lng", 2}},
      {{"title", "no place"}},
  };
  EXPECT_EQ(countUsableMarkerItems(items), 4);
  EXPECT_EQ(markerItemPosition(Json{{"lat", "1e1"}, {"lng", 0}}), (common::GeoPoint{10, 0}));
  EXPECT_EQ(readImportNumber(Json("NaN")), std::nullopt);
  EXPECT_EQ(readImportNumber(Json(true)), std::nullopt);
}

TEST(PlanImportDocuments, OnlyEntriesWithAMapOrToolsArePlans) {
  const Json document = {{"plans",
                          {{{"map", Json::object()}, {"name", "a"}},
                           {{"name", "no map"}},
                           {{"tools", Json::object()}},
                           {{"map", 3}},
                           "text"}}};
  const std::vector<Json> plans = readPlanDocuments(document);
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[0]["name"], "a");
  EXPECT_TRUE(plans[1].contains("tools"));
  EXPECT_TRUE(readPlanDocuments(Json{{"plans", "x"}}).empty());
  EXPECT_TRUE(readPlanDocuments(Json::array()).empty());
}

TEST(PlanImportDocuments, MissingCoordinatePairsAreFilledByTitle) {
  const common::GeoPoint converted = common::gcj02ToWgs84(kBeijing);
  const common::GeoPoint shown = common::wgs84ToGcj02(kBeijing);
  // Without a title the display pair is GCJ-02: its WGS-84 pair is converted.
  Json untitled = normalizePlanDocument(Json{{"map", {{"lat", kBeijing.latitude}, {"lng", kBeijing.longitude}}}});
  EXPECT_DOUBLE_EQ(untitled["map"]["latW"].get<double>(), converted.latitude);
  EXPECT_DOUBLE_EQ(untitled["map"]["lngW"].get<double>(), converted.longitude);
  EXPECT_DOUBLE_EQ(untitled["map"]["lat"].get<double>(), kBeijing.latitude);
  // A titled plan stored WGS-84 under the display keys.
  Json titled = normalizePlanDocument(
      Json{{"title", "Trip"}, {"map", {{"lat", kBeijing.latitude}, {"lng", kBeijing.longitude}}}});
  EXPECT_DOUBLE_EQ(titled["map"]["latW"].get<double>(), kBeijing.latitude);
  EXPECT_DOUBLE_EQ(titled["map"]["lat"].get<double>(), shown.latitude);
  EXPECT_DOUBLE_EQ(titled["map"]["lng"].get<double>(), shown.longitude);
  // A missing display pair comes from the WGS-84 one; both tool points are filled.
  Json tools = normalizePlanDocument(Json{{"tools",
                                           {{"lat1W", kBeijing.latitude},
                                            {"lng1W", kBeijing.longitude},
                                            {"lat2", "10"},
                                            {"lng2", "20"}}}});
  EXPECT_DOUBLE_EQ(tools["tools"]["lat1"].get<double>(), shown.latitude);
  EXPECT_DOUBLE_EQ(tools["tools"]["lat2W"].get<double>(), 10.0);  // outside China the datums agree
  EXPECT_DOUBLE_EQ(tools["tools"]["lng2W"].get<double>(), 20.0);
  EXPECT_FALSE(tools.contains("map"));
  // Complete pairs and other values stay as they are.
  const Json complete = {{"map", {{"lat", 1}, {"lng", 2}, {"latW", 3}, {"lngW", 4}}}};
  EXPECT_EQ(normalizePlanDocument(complete), complete);
  EXPECT_EQ(normalizePlanDocument(Json{{"map", 5}}), (Json{{"map", 5}}));
  EXPECT_EQ(normalizePlanDocument(Json::array({1})), Json::array({1}));
}

TEST(PlanImportView, CentreZoomBearingAndTilt) {
  struct Case {
    const char* name;
    Json document;
    DocumentView view;
  };
  const Json markers = Json::array({{{"lat", 10}, {"lng", 20}}});
  const Case cases[] = {
      {"no centre and a zoom out of range", Json{{"map", {{"lat", 0}, {"lng", 0}, {"zoom", 30}, {"markers", markers}}}}, {}},
      {"zoom 0 with a centre", Json{{"map", {{"lat", 10}, {"lng", 20}, {"zoom", 0}}}}, {.centre = common::GeoPoint{10, 20}, .zoom = 16.0}},
      {"zoom 21 kept", Json{{"map", {{"lat", 10}, {"lng", 20}, {"zoom", 21}}}}, {.centre = common::GeoPoint{10, 20}, .zoom = 21.0}},
      {"zoom without a centre", Json{{"map", {{"zoom", 12}}}}, {.zoom = 12.0}},
      {"bearing and tilt alone",
       Json{{"markers", markers}, {"bearing", 45}, {"tilt", 30}},
       {.bearing = 45.0, .tilt = 30.0}},
      {"a list has no view", markers, {}},
      {"a text zoom is no zoom", Json{{"map", {{"zoom", "12"}}}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(documentView(c.document), c.view) << c.name;
}

TEST(PlanImportView, TheCentreIsTheDatumNearerTheMarkers) {
  const common::GeoPoint converted = common::gcj02ToWgs84(kBeijing);
  const auto view = [](Json markers) {
    return documentView(Json{{"map", {{"lat", kBeijing.latitude}, {"lng", kBeijing.longitude}, {"markers", markers}}}});
  };
  // Markers given in WGS-84 at the stored point: the stored point was WGS-84.
  EXPECT_EQ(view(Json::array({{{"latW", kBeijing.latitude}, {"lngW", kBeijing.longitude}}})).centre, kBeijing);
  // Markers in the display datum at the stored point: it was GCJ-02.
  EXPECT_EQ(view(Json::array({{{"lat", kBeijing.latitude}, {"lng", kBeijing.longitude}}})).centre, converted);
  // Without markers the stored point is taken as GCJ-02.
  EXPECT_EQ(view(Json::array()).centre, converted);
  // A WGS-84 pair of (0, 0) is no position: the display pair speaks, here
  // the GCJ-02 form of the stored point, so the stored point was WGS-84.
  const common::GeoPoint display = common::wgs84ToGcj02(kBeijing);
  EXPECT_EQ(view(Json::array({{{"latW", 0}, {"lngW", 0}, {"lat", display.latitude}, {"lng", display.longitude}}}))
                .centre,
            kBeijing);
}

}  // namespace
}  // namespace orvane::user_data
