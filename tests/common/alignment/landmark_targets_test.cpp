/*
 * Tests how backend landmark rows become alignment targets and what the search asks the backend
 * for. The first tests hand reply texts straight to readLandmarkTargets, which throws on a reply
 * that is no map. The fixture tests run searchLandmarksNear against a local HTTP server, check the
 * recorded request, and check that failures there end in an empty list instead of an exception.
 */
#include "common/alignment/landmark_targets.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

constexpr GeoPoint kTarget{46.0, 7.0};

std::string reply(const json& rows) { return json{{"results", rows}}.dump(); }

TEST(LandmarkTargetsTest, RowsBecomeTargetsAtTheirAdjustedPlaceWithinTheRadius) {
  const json rows = json::array({
      // adjusted position wins over the stored location
      {{"objectId", "L1"},
       {"name", " Old Tower "},
       {"location", {{"__type", "GeoPoint"}, {"latitude", 46.01}, {"longitude", 7.01}}},
       {"adjusted_lat", 46.0005},
       {"adjusted_lng", 7.0},
       {"height", 42500},
       {"elevation", 610000},
       {"adjusted_popularity", 88}},
      // location alone
      {{"objectId", "L2"},
       {"name", "Chapel"},
       {"location", {{"__type", "GeoPoint"}, {"latitude", 46.001}, {"longitude", 7.0}}}},
      // too far
      {{"objectId", "L3"}, {"name", "Far"}, {"adjusted_lat", 46.1}, {"adjusted_lng", 7.0}},
      // no name, blank name, no place, an adjusted point out of range with no location
      {{"objectId", "L4"}, {"adjusted_lat", 46.0}, {"adjusted_lng", 7.0}},
      {{"objectId", "L5"}, {"name", "  "}, {"adjusted_lat", 46.0}, {"adjusted_lng", 7.0}},
      {{"objectId", "L6"}, {"name", "Nowhere"}},
      {{"objectId", "L7"}, {"name", "Bad"}, {"adjusted_lat", 123.0}, {"adjusted_lng", 7.0}},
      "not a row",
      // named by its best alternative name; an adjusted latitude of 0 keeps the location
      {{"objectId", "L8"},
       {"alternative_names", "Tor:3, Turm:9"},
       {"adjusted_lat", 0},
       {"adjusted_lng", 7.5},
       {"location", {{"__type", "GeoPoint"}, {"latitude", 45.999}, {"longitude", 7.0}}}},
  });
  // With a radius of 200 m, L1 is accepted only through its adjusted place, since its stored
  // location is more than a kilometre off. L2 at 0.001° is about 111 m away and stays, L3 at 0.1°
  // is about 11 km away and goes. L8 stays because its adjusted latitude of 0 is passed over for
  // the location.
  const auto targets = readLandmarkTargets(reply(rows), kTarget, 200);
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0].source, AlignTargetSource::landmark);
  EXPECT_EQ(targets[0].id, "L1");
  EXPECT_EQ(targets[0].title, "Old Tower");
  EXPECT_EQ(targets[0].point, (GeoPoint{46.0005, 7.0}));
  // 0.0005° of latitude is about 55.6 m, measured to the adjusted place.
  EXPECT_NEAR(targets[0].distance, 55.6, 0.5);
  EXPECT_EQ(targets[0].height, 42.5) << "millimetres on the backend";
  // Elevation is scaled like the height: 610000 becomes 610.
  EXPECT_EQ(targets[0].elevation, 610);
  EXPECT_EQ(targets[0].score, 88);
  EXPECT_EQ(targets[1].id, "L2");
  EXPECT_EQ(targets[1].height, std::nullopt);
  // A row without a popularity scores 0, whereas a missing height stays empty.
  EXPECT_EQ(targets[1].score, 0);
  // Of "Tor:3, Turm:9" the name with the higher number wins, though it comes second.
  EXPECT_EQ(targets[2].title, "Turm");
  EXPECT_EQ(targets[2].point, (GeoPoint{45.999, 7.0}));
}

TEST(LandmarkTargetsTest, RepliesThatAreNoMapNameTheLandmarkReply) {
  // The first text is valid JSON but a list, the second is no JSON, and the third nests lists 400
  // deep. All three must end in the same kind of error, one that names the landmark reply.
  for (const std::string& text : {std::string("[]"), std::string("not json"), std::string(400, '[') + std::string(400, ']')}) {
    try {
      readLandmarkTargets(text, kTarget, 200);
      ADD_FAILURE() << text.substr(0, 20);
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("landmark reply"), std::string::npos);
    }
  }
  // Here the reply is a map and only `results` has the wrong type. That counts as no rows and does
  // not throw.
  EXPECT_TRUE(readLandmarkTargets(R"({"results":"none"})", kTarget, 200).empty());
}

class LandmarkSearchTest : public ::testing::Test {
 protected:
  // The search finds its backend through the preferences, so they must point to the local server
  // before it runs.
  void SetUp() override {
    platform::Preferences::instance().setString(kBackendEndpointKey, server.baseUrl() + "/parse");
    platform::Preferences::instance().setString(kBackendApplicationIdKey, "app-id");
  }
  // Each test gets a server of its own, so the request count below covers that test's search
  // alone.
  LocalHttpServer server;
};

TEST_F(LandmarkSearchTest, TheQueryAsksForPopularLiveLandmarksInTheBox) {
  server.route("GET", "/parse/classes/Landmark",
               LocalHttpServer::Response{.status = 200,
                                         .body = reply(json::array({{{"objectId", "L1"},
                                                                     {"name", "Tower"},
                                                                     {"adjusted_lat", 46.0},
                                                                     {"adjusted_lng", 7.0}}}))});
  const GeoBox box{45.99, 6.99, 46.01, 7.01};
  const auto targets = runTask(searchLandmarksNear(kTarget, box, 200));
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].title, "Tower");
  ASSERT_EQ(server.requests().size(), 1u);
  const QUrlQuery query(QString::fromStdString(server.requests().front().query));
  // The condition travels as percent-encoded JSON in the query string, so it has to be fully
  // decoded before it can be parsed.
  const json where = json::parse(query.queryItemValue("where", QUrl::FullyDecoded).toStdString());
  // The first corner of the box is the south-west one and the second the north-east one. Swapped
  // corners would describe a different area.
  EXPECT_EQ(where["location"]["$within"]["$box"][0]["latitude"], 45.99);
  EXPECT_EQ(where["location"]["$within"]["$box"][1]["longitude"], 7.01);
  EXPECT_EQ(where["delete"], (json{{"$ne", true}}));
  EXPECT_EQ(where["active"], true);
  EXPECT_EQ(where["adjusted_popularity"], (json{{"$gte", 20}}));
  EXPECT_EQ(query.queryItemValue("keys", QUrl::FullyDecoded),
            "name,alternative_names,location,adjusted_lat,adjusted_lng,height,elevation,adjusted_popularity");
  // The minus sign sorts in descending order, so when the limit of 500 cuts the answer, the least
  // popular landmarks are the ones lost.
  EXPECT_EQ(query.queryItemValue("order", QUrl::FullyDecoded), "-adjusted_popularity");
  EXPECT_EQ(query.queryItemValue("limit"), "500");
  EXPECT_EQ(server.requests().front().header("X-Parse-Application-Id"), "app-id");
}

TEST_F(LandmarkSearchTest, AFailedQueryFindsNothing) {
  // One case for each way to fail: an error status with a valid body, a body that is no JSON, and
  // JSON that is no map. The last two make readLandmarkTargets throw, so the search has to catch
  // that.
  const struct {
    int status;
    const char* body;
  } cases[] = {{500, "{}"}, {200, "not json"}, {200, "[1,2]"}};
  for (const auto& entry : cases) {
    server.route("GET", "/parse/classes/Landmark", LocalHttpServer::Response{.status = entry.status, .body = entry.body});
    EXPECT_TRUE(runTask(searchLandmarksNear(kTarget, GeoBox{45.99, 6.99, 46.01, 7.01}, 200)).empty()) << entry.body;
  }
}

}  // namespace
}  // namespace orvane::common
