/*
 * Checks how a landmark shot is turned into the JSON of a plan. The focal length choice is tested
 * alone first, and its result then appears among the tools that serverShotPlanJson writes. The
 * other tests follow a base plan and a shot item through that function: which keys of the base
 * survive, how time and zone are written, and which coordinates are shifted for display.
 */
#include "user_data/landmark_plans/core/server_shot_plan.h"

#include <gtest/gtest.h>

#include "common/geo/map_datum.h"
#include "support/scoped_time_zone.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

ServerPlan planWithSubject(double height, double distance) {
  ServerPlan plan;
  plan.subjectHeight = height;
  plan.distance = distance;
  return plan;
}

TEST(ServerPlanFocalLength, TheNextLengthAtWhichTheSubjectFillsTheFrame) {
  struct Case {
    double height;
    double distance;
    int focal;
  };
  // The first available length not below f is taken, so 150.2 gives 200 and 30.9 gives 50. Beyond
  // the longest the answer stays at 600. A height of 0 or less, or a distance of 0, gives no
  // usable angle and falls back to 100.
  const Case cases[] = {
      {100, 1000, 200},   // f about 150.2
      {300, 600, 50},     // f about 30.9
      {1, 10000, 600},    // f about 150,000
      {0, 1000, 100},     {-5, 1000, 100}, {100, 0, 100},
      {1000, 100, 24},    // f about 5, below every length
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pickServerPlanFocalLength(planWithSubject(c.height, c.distance)), c.focal)
        << c.height << " m at " << c.distance << " m";
  }
  // On both sides of the 50 mm step: f just below and just above 50.
  EXPECT_EQ(pickServerPlanFocalLength(planWithSubject(300, 989)), 50);   // f about 49.99
  EXPECT_EQ(pickServerPlanFocalLength(planWithSubject(300, 990)), 100);  // f about 50.03
}

TEST(ServerShotPlanJson, TheShotBecomesAPlanKeepingTheBasesOtherKeys) {
  // The plan stores the device's offset from UTC, so the zone must be fixed before the plan is
  // built.
  const testing::ScopedTimeZone zone("Europe/Zurich");
  ServerPlanShotItem item;
  item.plan = planWithSubject(100, 1000);
  item.plan.objectId = "p1";
  item.plan.cameraLat = 46.5;
  item.plan.cameraLng = 7.25;
  item.plan.subjectLat = 46.51;
  item.plan.subjectLng = 7.26;
  item.plan.azimuth = 33;
  item.plan.elevation = 1.5;
  item.plan.cameraElevation = 800;
  item.plan.cameraHeight = 1.7;
  item.shot.time = base::DateTime::fromMicrosecondsSinceEpoch(1'893'481'200'000'700, true);
  // The base covers each treatment: title stays, parentSid and placeFraming go, and map is
  // replaced whole, so old disappears. Tools and ephemeris are merged key by key: keep survives,
  // lat1 is overwritten and sceneGroundElevation is removed.
  const Json base = {{"title", "Mine"},
                     {"parentSid", "f1"},
                     {"placeFraming", {{"a", 1}}},
                     {"map", {{"old", true}}},
                     {"tools", {{"keep", 3}, {"sceneGroundElevation", 9}, {"lat1", 0}}},
                     {"ephemeris", {{"keep", "yes"}, {"autoUpdateTime", true}}}};
  const Json plan = serverShotPlanJson(base, item);
  EXPECT_EQ(base["parentSid"], "f1") << "the base is not changed";
  EXPECT_EQ(plan["title"], "Mine");
  EXPECT_FALSE(plan.contains("parentSid"));
  EXPECT_FALSE(plan.contains("placeFraming"));
  EXPECT_EQ(plan["map"], (Json{{"lat", 46.5}, {"lng", 7.25}, {"latW", 46.5}, {"lngW", 7.25}, {"zoom", 14}}));
  // In nlohmann json 14 equals 14.0, so the comparison above would not notice a floating point
  // zoom.
  EXPECT_TRUE(plan["map"]["zoom"].is_number_integer());
  const Json& tools = plan["tools"];
  EXPECT_EQ(tools["keep"], 3);
  EXPECT_FALSE(tools.contains("sceneGroundElevation"));
  EXPECT_EQ(tools["lat1"], 46.5);
  EXPECT_EQ(tools["lng2W"], 7.26);
  EXPECT_EQ(tools["pointLocked"], true);
  EXPECT_EQ(tools["secondPointLocked"], true);
  EXPECT_EQ(tools["cameraHeightAdjustment"], 1.7);
  EXPECT_EQ(tools["cameraGroundElevation"], 800);
  EXPECT_EQ(tools["sceneHeight"], 100);
  EXPECT_EQ(tools["centerBearing"], 33);
  EXPECT_EQ(tools["centerElevation"], 1.5);
  EXPECT_EQ(tools["cameraOrientation"], false);
  EXPECT_EQ(tools["focalLength"], 200);
  const Json& ephemeris = plan["ephemeris"];
  EXPECT_EQ(ephemeris["keep"], "yes");
  EXPECT_EQ(ephemeris["autoUpdateTime"], false);
  EXPECT_EQ(ephemeris["subjectHeight"], 100);
  // The shot's extra 700 microseconds are dropped.
  EXPECT_EQ(ephemeris["currentTime"], 1'893'481'200'000);
  EXPECT_EQ(ephemeris["timeZoneOffset"], 3'600'000) << "Zurich in winter";
}

TEST(ServerShotPlanJson, PointsInMainlandChinaGetDisplayCoordinatesAndTheirWgsCopies) {
  ServerPlanShotItem item;
  item.plan.cameraLat = 39.9;
  item.plan.cameraLng = 116.4;
  item.plan.subjectLat = 39.91;
  item.plan.subjectLng = 116.41;
  // A base that is no object is treated as an empty one.
  const Json plan = serverShotPlanJson(Json("not an object"), item);
  const common::GeoPoint shown = common::wgs84ToGcj02({39.9, 116.4});
  // Makes sure the conversion moves this point at all. With no shift the display value and its W
  // copy would be equal, and the checks below could not tell them apart.
  ASSERT_NE(shown.latitude, 39.9);
  EXPECT_EQ(plan["map"]["lat"], shown.latitude);
  EXPECT_EQ(plan["map"]["latW"], 39.9);
  EXPECT_EQ(plan["tools"]["lat2"], common::wgs84ToGcj02({39.91, 116.41}).latitude);
  EXPECT_EQ(plan["tools"]["lat2W"], 39.91);
  // The item sets neither height nor distance, so the fallback length applies.
  EXPECT_EQ(plan["tools"]["focalLength"], 100);
}

}  // namespace
}  // namespace orvane::user_data
