#include "user_data/feature_services/core/trajectory_reply.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(TrajectoryReplyTest, OnlyAListStartingWithAnObjectWithAnIdGivesAMission) {
  const struct {
    const char* body;
    std::optional<std::string> mission;
    const char* reason;  // a part of the failure
  } cases[] = {
      {R"([{"id":"m-42","name":"Starlink"}])", "m-42", ""},
      {R"([{"id":1234},{"id":5}])", "1234", ""},
      {R"([{"id":77.0}])", "77", ""},
      {"[]", std::nullopt, "no mission for this launch"},
      {R"({"id":"m-42"})", std::nullopt, "is not a list"},
      {R"([5,{"id":"m"}])", std::nullopt, "first mission is not an object"},
      {R"([{"name":"no id"}])", std::nullopt, "has no id"},
      {R"([{"id":null}])", std::nullopt, "not a text or a whole number"},
      {R"([{"id":""}])", std::nullopt, "not a text or a whole number"},
      {R"([{"id":1.5}])", std::nullopt, "not a text or a whole number"},
      {"<html>busy</html>", std::nullopt, "is not JSON"},
      {"", std::nullopt, "is not JSON"},
  };
  for (const auto& c : cases) {
    const TrajectoryMissionReply reply = readTrajectoryMissionReply(c.body);
    EXPECT_EQ(reply.missionId, c.mission) << c.body;
    if (!c.mission) {
      EXPECT_NE(reply.failure.find("rocket trajectory service"), std::string::npos) << c.body;
      EXPECT_NE(reply.failure.find(c.reason), std::string::npos) << c.body << ": " << reply.failure;
    } else {
      EXPECT_TRUE(reply.failure.empty());
    }
  }
  EXPECT_FALSE(readTrajectoryMissionReply(std::string(5000, '[')).missionId) << "too deep is no JSON here";
}

TEST(TrajectoryReplyTest, AddressesEncodeTheirQueryValues) {
  EXPECT_EQ(trajectoryMissionRequestUrl("https://api.example/", "f4b7-9a"),
            "https://api.example/v3/mission?launchLibraryId=f4b7-9a");
  EXPECT_EQ(trajectoryPageUrl("https://site.example", "a b&c"), "https://site.example/path-tracker?missions=a%20b%26c");
  EXPECT_EQ(percentEncode("Az09-._~/?é"), "Az09-._~%2F%3F%C3%A9");
}

}  // namespace
}  // namespace orvane::user_data
