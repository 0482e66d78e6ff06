/*
 * Checks how usage keys, daily usage records and plan hotspot records are built from plain values,
 * with no network or stored state. The daily part picks the finished days from a tally and adds
 * day, usage and total to a shared base record. The hotspot part reads a saved plan, converts and
 * rounds its numbers, and leaves out members it has no value for. Several results are compared as
 * dumped text, so the order of members is part of what is checked.
 */
#include "user_data/session/core/usage_report_records.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(MapUsageKey, EachEngineTakesItsStyleAndTheVrViewTakesAll) {
  // The engine decides which field supplies the second half of the key: amap and raster use
  // rasterStyle, windy its layer, the others here mapType. A Google style override replaces the
  // map type, and a shown VR view gives "vr" whatever the engine is.
  const struct {
    MapUsageView view;
    const char* key;
  } cases[] = {
      {{.engine = "amap", .rasterStyle = "amapSatellite", .mapType = "hybrid"}, "amap/amapSatellite"},
      {{.engine = "raster", .rasterStyle = "osmStandard", .mapType = "hybrid"}, "raster/osmStandard"},
      {{.engine = "mapbox", .rasterStyle = "x", .mapType = "terrain"}, "mapbox/terrain"},
      {{.engine = "kakao", .mapType = "standard"}, "kakao/standard"},
      {{.engine = "apple", .mapType = "satellite"}, "apple/satellite"},
      {{.engine = "google", .mapType = "hybrid"}, "google/hybrid"},
      {{.engine = "google", .mapType = "hybrid", .googleStyleOverride = "amapStandard"}, "google/amapStandard"},
      {{.engine = "windy", .mapType = "hybrid", .windyLayer = "satellite"}, "windy/satellite"},
      {{.vrShown = true, .engine = "google", .mapType = "hybrid"}, "vr"},
  };
  for (const auto& c : cases) EXPECT_EQ(mapUsageKey(c.view), c.key) << c.key;
}

TEST(MapUsageRecords, DaysAndTheirRecords) {
  MapUsageTally days{{"2025-03-06", {{"google/hybrid", 15}}}, {"2025-03-07", {}}, {"2025-02-28", {{"vr", 5}}}};
  // 7 March is today here and is left out; the other two come back oldest first.
  EXPECT_EQ(pendingMapUsageDays(days, "2025-03-07"), (std::vector<std::string>{"2025-02-28", "2025-03-06"}));
  // Only days before the given one are pending, so the March days, later than 28 February, are not
  // returned either.
  EXPECT_TRUE(pendingMapUsageDays(days, "2025-02-28").empty());

  // An ordered_json keeps members in insertion order, so the base members come first in the dump.
  // A plain json would sort them by name.
  const ordered_json base = {{"statsId", "abc"}, {"platform", "macos"}};
  // The total is the sum over the keys: 15 + 10 = 25.
  const ordered_json daily = mapUsageDailyRecord(base, "2025-03-06", {{"google/hybrid", 15}, {"vr", 10}});
  EXPECT_EQ(daily.dump(),
            R"({"statsId":"abc","platform":"macos","day":"2025-03-06","usage":{"google/hybrid":15,"vr":10},"totalSeconds":25})");
  EXPECT_EQ(mapUsageFirstSeenRecord(base, "2025-03-07").dump(),
            R"({"statsId":"abc","platform":"macos","day":"2025-03-07","firstSeen":true,"usage":{},"totalSeconds":0})");
}

TEST(PlanHotspotRecord, MembersInOrderWithTheirRounding) {
  // The longitude given as text is still read as a number, and a focal length of 0 counts as not
  // set, so the angle of view is used instead.
  const json plan = json::parse(R"({
    "tools": {"lat1": 35.65861234567, "lng1": "139.7454449", "lat2": 35.71, "lng2": 139.81,
              "centerBearing": 12.25, "cameraOrientation": true, "focalLength": 0,
              "horizontalAngleOfView": 60, "cameraHeightAdjustment": 1.55, "sceneHeight": 0},
    "ephemeris": {"autoUpdateTime": false, "currentTime": 1718000000000}})");
  const auto record = buildPlanHotspotRecord(
      plan, {.uniqueId = "u1", .version = "1.2.0+45", .userObjectId = "user9", .cameraGroundElevation = 1250});
  ASSERT_TRUE(record);
  // Coordinates keep six decimals, most other numbers one: 12.25 becomes 12.3 and 1.55 becomes
  // 1.6. The ground elevation of 1250 appears as 1.3, that is 1.25 rounded. The 60 degree angle
  // becomes a focal length across 24 mm, since cameraOrientation is true: 12 / tan(30°) = 20.8.
  // The scene height of 0 is left out, and the fixed plan time is written as a UTC date.
  EXPECT_EQ(record->dump(),
            R"({"camera_location":{"__type":"GeoPoint","latitude":35.658612,"longitude":139.745445},)"
            R"("scene_location_lat":35.71,"scene_location_lng":139.81,"center_bearing":12.3,"center_elevation":0.0,)"
            R"("camera_orientation":true,"angle_of_view":20.8,"unique_id":"u1","app":"Orvane Zuzur",)"
            R"("camera_height":1.6,"marker_height":1.3,"from_sea_level":true,)"
            R"("plan_time":{"__type":"Date","iso":"2024-06-10T06:13:20.000Z"},)"
            R"("user":{"__type":"Pointer","className":"_User","objectId":"user9"},"version":"1.2.0+45"})");
}

TEST(PlanHotspotRecord, LeavesOutWhatIsMissing) {
  json plan = json::parse(R"({"tools": {"lat1": 1, "lng1": 2, "lat2": 3, "lng2": 4, "focalLength": 24},
                               "ephemeris": {"autoUpdateTime": true, "currentTime": 1718000000000}})");
  auto record = buildPlanHotspotRecord(plan, {.uniqueId = "u", .version = "1.0"});
  ASSERT_TRUE(record);
  // A positive focal length is used as it stands, without any conversion from an angle.
  EXPECT_EQ((*record)["angle_of_view"], 24.0);
  for (const char* absent : {"camera_height", "marker_height", "from_sea_level", "scene_height", "plan_time", "user"}) {
    EXPECT_FALSE(record->contains(absent)) << absent;
  }
  // The angle of view only counts strictly between 0 and 180 degrees.
  for (const double angle : {0.0, 180.0}) {
    // The focal length has to go first, since it would otherwise win over the angle being tested.
    plan["tools"].erase("focalLength");
    plan["tools"]["horizontalAngleOfView"] = angle;
    EXPECT_EQ((*buildPlanHotspotRecord(plan, {}))["angle_of_view"], 0.0) << angle;
  }
  plan["tools"]["horizontalAngleOfView"] = 54.432223;  // 36 mm across at 35 mm
  // Without cameraOrientation the width is 36 mm: 18 / tan(27.216°) = 35.0.
  EXPECT_EQ((*buildPlanHotspotRecord(plan, {}))["angle_of_view"], 35.0);
  // Without a scene point (or with one that is no number) there is no record.
  for (const json& lat2 : {json(), json("north"), json(true)}) {
    // Each round changes a fresh copy, so the plan differs from a valid one in lat2 alone.
    json without = plan;
    // Null stands here for a missing member, which is removed instead of being set to null.
    if (lat2.is_null()) {
      without["tools"].erase("lat2");
    } else {
      without["tools"]["lat2"] = lat2;
    }
    EXPECT_FALSE(buildPlanHotspotRecord(without, {})) << lat2.dump();
  }
  // A plan that is not an object gives no record and does not throw.
  EXPECT_FALSE(buildPlanHotspotRecord(json::array(), {}));
}

TEST(PlanHotspotRecord, RoundsHalfAwayFromZero) {
  // 0.25 lies halfway between 0.2 and 0.3. Rounding half to even would give 0.2, and rounding half
  // up would turn the negative case below into -0.2.
  EXPECT_EQ(roundHalfAwayFromZero(0.25, 1), 0.3);
  EXPECT_EQ(roundHalfAwayFromZero(-0.25, 1), -0.3);
  EXPECT_EQ(roundHalfAwayFromZero(1.0000005, 6), 1.000001);
}

}  // namespace
}  // namespace orvane::user_data
