/*
 * Checks how the reply with landmark plans, a JSON text, is read into ServerPlan values, and how
 * the key of a shot item is formed. The tests spoil or extend one valid plan, wrap it with
 * replyWith and pass the text to readServerPlanReply. Three outcomes are kept apart: an unreadable
 * number falls back to a default, a plan or shot without an essential part is dropped, and a field
 * or body of the wrong type refuses the whole reply with ServerPlanReplyError.
 */
#include "user_data/landmark_plans/core/server_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/backend/core/backend_date.h"
#include "support/scoped_time_zone.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// The same moment is 1893481200000 in milliseconds since the epoch, the figure used further down
// as a shot time and in the keys.
const base::DateTime kNewYear2030 = base::DateTime::utc(2030, 1, 1, 7);

Json shotJson(Json time) { return {{"time", std::move(time)}, {"body", "sun"}, {"direction", "rise"}}; }

// Holds what the reader needs to keep a plan: an id, a full camera position and one shot with a
// readable time. The spaces around the name are there for the check that it is trimmed.
Json planJson() {
  return {{"objectId", "p1"},
          {"name", "  Bridge at dawn "},
          {"camera", {{"__type", "GeoPoint"}, {"latitude", 46.5}, {"longitude", 7.25}}},
          {"shots", Json::array({shotJson({{"__type", "Date"}, {"iso", "2030-01-01T07:00:00.000Z"}})})}};
}

std::string replyWith(Json plans) { return Json{{"results", std::move(plans)}}.dump(); }

TEST(ServerPlanReply, AShotTimedByADateObjectOrItsTextIsReadInUtcAndMillisecondsAreDropped) {
  Json plan = planJson();
  // The added number stands for the same moment as the first shot and still drops out, because a
  // time is taken from text only. The plan stays, with its two readable shots.
  plan["shots"].push_back(shotJson("2030-01-02T07:00:00Z"));
  plan["shots"].push_back(shotJson(1893481200000));
  const std::vector<ServerPlan> plans = readServerPlanReply(replyWith(Json::array({plan})));
  ASSERT_EQ(plans.size(), 1u);
  ASSERT_EQ(plans[0].shots.size(), 2u) << "a number of milliseconds is no time";
  EXPECT_TRUE(plans[0].shots[0].time.isAtSameMomentAs(kNewYear2030));
  EXPECT_TRUE(plans[0].shots[0].time.isUtc());
  EXPECT_TRUE(plans[0].shots[1].time.isAtSameMomentAs(base::DateTime::utc(2030, 1, 2, 7)));
}

TEST(ServerPlanReply, ADateWithoutZoneIsDeviceLocalTime) {
  // Kathmandu is 5 hours 45 minutes ahead of UTC, so 12:45 there is 07:00 UTC. The zone has to be
  // in force before the text is parsed.
  const testing::ScopedTimeZone zone("Asia/Kathmandu");
  const std::optional<base::DateTime> time = common::parseBackendDate(Json{{"iso", "2030-01-01T12:45:00"}});
  ASSERT_TRUE(time);
  EXPECT_TRUE(time->isAtSameMomentAs(kNewYear2030));
  // A date that cannot be read gives an empty optional and no exception, whatever its JSON type.
  EXPECT_FALSE(common::parseBackendDate(Json{{"iso", 5}}));
  EXPECT_FALSE(common::parseBackendDate(Json("yesterday")));
  EXPECT_FALSE(common::parseBackendDate(Json(nullptr)));
}

TEST(ServerPlanReply, FieldsAreReadAndDefaulted) {
  Json plan = planJson();
  // Only the subject's latitude is given, so its longitude comes from the camera. Numbers may
  // arrive as text with spaces around them, and whole-number fields are rounded: 57.6 to 58, 2.4
  // to 2. Text that is no number, a boolean or an array leaves 0.
  plan["subjectLat"] = 46.6;
  plan["popularity"] = "57.6";
  plan["distance"] = "far";
  plan["azimuth"] = " 123.5 ";
  plan["elevation"] = true;
  plan["modelVersion"] = 2.4;
  plan["cameraName"] = "   ";
  plan["modelId"] = "m-7";
  plan["landmark"] = {{"objectId", "lm-3"}};
  // The capital letter leaves the body empty but does not cost the shot, whose direction and
  // quality are still read.
  plan["shots"][0]["body"] = "Sun";
  plan["shots"][0]["quality"] = "0.86";
  plan["shots"][0]["moonPhaseAngle"] = Json::array();
  const std::vector<ServerPlan> plans = readServerPlanReply(replyWith(Json::array({plan})));
  ASSERT_EQ(plans.size(), 1u);
  const ServerPlan& read = plans[0];
  EXPECT_EQ(read.name, "Bridge at dawn");
  EXPECT_DOUBLE_EQ(read.subjectLat, 46.6);
  EXPECT_DOUBLE_EQ(read.subjectLng, 7.25) << "the longitude falls back on its own";
  EXPECT_EQ(read.popularity, 58);
  EXPECT_EQ(read.distance, 0);
  EXPECT_DOUBLE_EQ(read.azimuth, 123.5);
  EXPECT_EQ(read.elevation, 0);
  EXPECT_EQ(read.modelVersion, 2);
  EXPECT_FALSE(read.cameraName) << "an empty text counts as absent";
  EXPECT_EQ(read.modelId, "m-7");
  EXPECT_FALSE(read.modelMd5);
  EXPECT_EQ(read.landmarkId, "lm-3");
  ASSERT_EQ(read.shots.size(), 1u);
  EXPECT_FALSE(read.shots[0].body) << "the comparison is exact";
  EXPECT_EQ(read.shots[0].direction, ServerPlanDirection::rise);
  EXPECT_DOUBLE_EQ(read.shots[0].quality, 0.86);
  EXPECT_EQ(read.shots[0].moonPhaseAngle, 0);
}

TEST(ServerPlanReply, ShotsComeBackSortedByTime) {
  Json plan = planJson();
  // The text among the shots is no shot object and is passed over without refusing the reply. The
  // other three arrive as March, January, February.
  plan["shots"] = Json::array({shotJson("2030-03-01T00:00:00Z"), shotJson("2030-01-01T00:00:00Z"), "junk",
                               shotJson("2030-02-01T00:00:00Z")});
  const std::vector<ServerPlan> plans = readServerPlanReply(replyWith(Json::array({plan})));
  ASSERT_EQ(plans.size(), 1u);
  ASSERT_EQ(plans[0].shots.size(), 3u);
  EXPECT_EQ(plans[0].shots[0].time.month(), 1);
  EXPECT_EQ(plans[0].shots[1].time.month(), 2);
  EXPECT_EQ(plans[0].shots[2].time.month(), 3);
}

TEST(ServerPlanReply, PlansWithoutIdCameraOrShotAreSkippedAndTheOthersKeptInOrder) {
  // Four plans each lack something different: the longitude, the id, a readable time in the only
  // shot, and the list of shots. The result keeps z before p1 as in the reply, an order that
  // sorting by id would reverse.
  Json noLongitude = planJson();
  noLongitude["objectId"] = "a";
  noLongitude["camera"].erase("longitude");
  Json noId = planJson();
  noId.erase("objectId");
  Json noShot = planJson();
  noShot["objectId"] = "c";
  noShot["shots"] = Json::array({shotJson(12)});
  Json noShots = planJson();
  noShots["objectId"] = "d";
  noShots.erase("shots");
  Json second = planJson();
  second["objectId"] = "z";
  const std::vector<ServerPlan> plans =
      readServerPlanReply(replyWith(Json::array({second, noLongitude, noId, noShot, noShots, planJson()})));
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[0].objectId, "z");
  EXPECT_EQ(plans[1].objectId, "p1");
}

TEST(ServerPlanReply, AFieldOfTheWrongTypeRefusesTheWholeReplyNamingIt) {
  struct Case {
    const char* key;
    Json value;
    const char* named;
  };
  // The last four are whole-number fields. An infinite value, a NaN or 1e300 has no whole number
  // to become and is refused, whereas text that is no number at all counts as missing.
  const Case cases[] = {
      {"notes", 5, "\"notes\""},
      {"name", Json::array(), "\"name\""},
      {"objectId", 12, "\"objectId\""},
      {"cameraName", false, "\"cameraName\""},
      {"modelId", 3, "\"modelId\""},
      {"modelMd5", Json::object(), "\"modelMd5\""},
      {"camera", "46,7", "\"camera\""},
      {"landmark", "lm", "\"landmark\""},
      {"shots", Json::object(), "\"shots\""},
      {"popularity", "inf", "\"popularity\""},
      {"landmarkPopularity", "-inf", "\"landmarkPopularity\""},
      {"iconID", "nan", "\"iconID\""},
      {"modelVersion", 1e300, "\"modelVersion\""},
  };
  for (const Case& c : cases) {
    Json plan = planJson();
    plan[c.key] = c.value;
    try {
      // A valid plan goes first, so the bad one is result 1 counting from 0 and the message has to
      // carry the right index. ADD_FAILURE is reached only when nothing is thrown.
      readServerPlanReply(replyWith(Json::array({planJson(), plan})));
      ADD_FAILURE() << c.key << " was accepted";
    } catch (const ServerPlanReplyError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("Landmark plan reply"), std::string::npos) << message;
      EXPECT_NE(message.find("result 1"), std::string::npos) << message;
      EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
  }
  Json landmark = planJson();
  landmark["landmark"] = {{"objectId", 4}};
  EXPECT_THROW(readServerPlanReply(replyWith(Json::array({landmark}))), ServerPlanReplyError);
  Json nulls = planJson();
  nulls["notes"] = nullptr;
  nulls["landmark"] = nullptr;
  nulls["iconID"] = "not a number";
  EXPECT_EQ(readServerPlanReply(replyWith(Json::array({nulls}))).size(), 1u) << "null and unreadable texts are missing";
}

TEST(ServerPlanReply, ABodyOfTheWrongShapeIsRefused) {
  // In turn: two texts that are not JSON, a top level that is no object, results that are no list,
  // and an entry that is no object. Missing or null results are accepted as an empty list.
  for (const char* body : {"", "<html>", "[]", "{\"results\": {}}", "{\"results\": [1]}"}) {
    EXPECT_THROW(readServerPlanReply(body), ServerPlanReplyError) << body;
  }
  EXPECT_TRUE(readServerPlanReply("{}").empty());
  EXPECT_TRUE(readServerPlanReply("{\"results\": null}").empty());
}

TEST(ServerPlanShotItem, TheKeyJoinsIdWholeMillisecondsBodyAndDirection) {
  ServerPlanShotItem item;
  item.plan.objectId = "p1";
  // The last 999 microseconds are cut off; rounding would end the number in 001. An absent body or
  // direction leaves its place empty but keeps the colons, so the key still has four parts.
  item.shot.time = base::DateTime::fromMicrosecondsSinceEpoch(1'893'481'200'000'999, true);
  item.shot.body = ServerPlanBody::moon;
  item.shot.direction = ServerPlanDirection::set;
  EXPECT_EQ(item.key(), "p1:1893481200000:moon:set");
  item.shot.body.reset();
  item.shot.direction.reset();
  EXPECT_EQ(item.key(), "p1:1893481200000::");
}

}  // namespace
}  // namespace orvane::user_data
