#include "user_data/plans/core/plan_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/geo/map_datum.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

TEST(PlanDocumentReaders, NumbersAndLengths) {
  struct Case {
    json value;
    std::optional<double> number;
    std::optional<double> length;
  };
  const Case cases[] = {
      {12.5, 12.5, 12.5},
      {" 7 ", 7.0, 7.0},
      {"12 ft", 12.0, 3.6576},
      {"5 m", 5.0, 5.0},
      {"about -3.25 Feet", -3.25, -3.25 * 0.3048},
      // A height typed as text is its first number, not the whole text read as a real.
      {"1e3", 1000.0, 1.0},
      {"30 ft", 30.0, 9.144},
      {"6'", 6.0, 6 * 0.3048},
      {"1.7", 1.7, 1.7},
      {"abc", std::nullopt, std::nullopt},
      {true, std::nullopt, std::nullopt},
      {json::array({1}), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readPlanNumber(c.value), c.number) << c.value;
    const auto length = readPlanLength(c.value);
    ASSERT_EQ(length.has_value(), c.length.has_value()) << c.value;
    if (length) {
      EXPECT_NEAR(*length, *c.length, 1e-12) << c.value;
    }
  }
}

TEST(PlanDocumentReaders, PointsPreferWgsAndTreatZeroAsAbsent) {
  const json tools = {{"lat1W", 35.0}, {"lng1W", 139.0}, {"lat1", 1}, {"lng1", 2},
                      {"lat2", 0},     {"lng2", 0},       {"lat3W", 0}, {"lng3W", 0},
                      {"lat3", "39.9"}, {"lng3", "116.4"}};
  EXPECT_EQ(readPlanPoint(tools, "lat1W", "lng1W", "lat1", "lng1"), (common::GeoPoint{35.0, 139.0}));
  EXPECT_EQ(readPlanPoint(tools, "lat2W", "lng2W", "lat2", "lng2"), std::nullopt);
  // Display-datum coordinates inside China are converted to WGS-84.
  EXPECT_EQ(readPlanPoint(tools, "lat3W", "lng3W", "lat3", "lng3"), common::gcj02ToWgs84({39.9, 116.4}));
}

TEST(PlanDocumentReaders, LegacyTideSiteAndStationRecord) {
  EXPECT_EQ(readLegacyTideSite("a\tb\tc\td\t-70.5\t41.5\tg\th\ti"),
            (LegacyTideSite{"a\tb\tc\td\t-70.5\t41.5\tg\th\ti", {41.5, -70.5}}));
  EXPECT_EQ(readLegacyTideSite("a\tb\tc\td\t-70.5\t41.5\tg\th"), std::nullopt);  // 8 fields
  EXPECT_EQ(readLegacyTideSite("a\tb\tc\td\t190\t41.5\tg\th\ti"), std::nullopt);
  EXPECT_EQ(readLegacyTideSite("a\tb\tc\td\t10\t-91\tg\th\ti"), std::nullopt);
  EXPECT_EQ(readLegacyTideSite(5), std::nullopt);
  // The text and its coordinate fields are read trimmed.
  EXPECT_EQ(readLegacyTideSite(" a\tb\tc\td\t -70.5 \t41.5\tg\th\ti\n"),
            (LegacyTideSite{"a\tb\tc\td\t -70.5 \t41.5\tg\th\ti", {41.5, -70.5}}));
  EXPECT_EQ(readLegacyTideSite("   "), std::nullopt);

  EXPECT_EQ(readTideStationRecord(json{{"id", "8443970"}, {"provider", "noaa"}, {"lat", 42.35}, {"name", "Boston"}}),
            (TideStationRecord{"8443970", "noaa", 42.35, std::nullopt, "Boston"}));
  EXPECT_EQ(readTideStationRecord(json{{"id", ""}, {"provider", "noaa"}}), std::nullopt);
  EXPECT_EQ(readTideStationRecord(json{{"id", "1"}, {"provider", "bom"}}), std::nullopt);
  EXPECT_EQ(readTideStationRecord(json{{"id", "1"}}), std::nullopt);
}

TEST(PlanDocument, ReadsEverySection) {
  const PlanDocument plan = readPlanDocument(json::parse(R"({
    "map": {"latW": 46.5, "lngW": 8.0, "zoom": 12},
    "tools": {"lat1W": 46.51, "lng1W": 8.01, "lat2W": 46.6, "lng2W": 8.1,
              "cameraHeightAdjustment": "12 ft", "cameraOrientation": true,
              "centerBearing": "45", "tideStation": {"id": "x", "provider": "dmi"},
              "aperture": 8, "shutter": 0.5, "iso": "400"},
    "ephemeris": {"subjectHeight": 30, "currentTime": 1700000000000, "autoUpdateTime": false}
  })"));
  EXPECT_TRUE(plan.problems.empty());
  EXPECT_TRUE(plan.hasMapCamera());
  EXPECT_EQ(plan.mapTarget, (common::GeoPoint{46.5, 8.0}));
  EXPECT_EQ(plan.mapBearing, std::nullopt);
  ASSERT_TRUE(plan.cameraHeightAdjustment);
  EXPECT_NEAR(*plan.cameraHeightAdjustment, 3.6576, 1e-12);
  EXPECT_EQ(plan.cameraSurfaceHeight, 0);
  EXPECT_EQ(plan.sceneHeight, 30.0);  // from the ephemeris "subjectHeight"
  EXPECT_EQ(plan.cameraOrientation, true);
  EXPECT_EQ(plan.centerBearing, 45.0);
  EXPECT_EQ(plan.tideStation->provider, "dmi");
  EXPECT_EQ(plan.iso, 400);
  EXPECT_EQ(plan.currentTime, 1700000000000);
}

TEST(PlanDocument, TimeIsLeftAloneWhenAutomaticOrNotPositive) {
  EXPECT_TRUE(readPlanDocument(json::parse(R"({"ephemeris":{"autoUpdateTime":true,"currentTime":5}})")).autoUpdateTime);
  EXPECT_EQ(readPlanDocument(json::parse(R"({"ephemeris":{"currentTime":0}})")).currentTime, std::nullopt);
}

TEST(PlanDocument, UnreadableValuesAreSkippedAndNamed) {
  const PlanDocument plan = readPlanDocument(json::parse(R"({
    "map": [1, 2],
    "tools": {"lat1": 0, "lng1": 0, "lat2": "north", "lng2": 8,
              "cameraHeightAdjustment": "tall", "cameraOrientation": "portrait",
              "tideStation": {"id": 1}, "iso": 1e300},
    "ephemeris": {"currentTime": "yesterday"}
  })"));
  EXPECT_FALSE(plan.hasMapCamera());
  EXPECT_EQ(plan.cameraPoint, std::nullopt);  // 0, 0: cleared pin, no problem
  EXPECT_EQ(plan.scenePoint, std::nullopt);
  EXPECT_EQ(plan.cameraHeightAdjustment, std::nullopt);
  const std::vector<std::string> expected = {
      "map: not an object: [1,2]",
      "tools.lat2: not a point: \"north\"",
      "tools.cameraHeightAdjustment: not a length: \"tall\"",
      "tools.cameraOrientation: not true or false: \"portrait\"",
      "tools.tideStation: not a tide station record: {\"id\":1}",
      "tools.iso: out of range: 1e+300",
      "ephemeris.currentTime: not a number: \"yesterday\"",
  };
  EXPECT_EQ(plan.problems, expected);
}

TEST(PlanDocument, NonObjectsReadAsAnEmptyPlan) {
  for (const char* text : {"[]", "\"plan\"", "{", ""}) {
    const PlanDocument plan = readPlanDocumentText(text);
    EXPECT_FALSE(plan.hasMapCamera()) << text;
    EXPECT_EQ(plan.cameraPoint, std::nullopt) << text;
    ASSERT_EQ(plan.problems.size(), 1u) << text;
    EXPECT_EQ(plan.problems.front().rfind("plan: ", 0), 0u) << text;
  }
}

}  // namespace
}  // namespace orvane::user_data
