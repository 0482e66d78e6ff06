#include "aerospace/rockets/server_launch_params.h"

#include <QUrlQuery>
#include <QUuid>
#include <gtest/gtest.h>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;

// The backend's class endpoints on the local server, under a prefix of
// their own so that cache entries of earlier runs never answer.
class ServerLaunchParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RocketTrajectoryStore::instance().resetForTesting();
    prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.url(prefix) + "/");
    platform::Preferences::instance().setString(common::kBackendApplicationIdKey, "app");
    platform::Preferences::instance().setString(common::kBackendRestKeyKey, "rest");
    for (const char* name : {"RocketLaunchParams", "RocketNotamZone", "RocketNotamAutoSnapshot", "RocketProvisionalProfile"}) {
      server.route("GET", prefix + "/classes/" + name, [this, name](const RecordedRequest& request) {
        queries[name] = request.query;
        appIds[name] = request.header("X-Parse-Application-Id").value_or("");
        return LocalHttpServer::Response{.status = status, .body = bodies.contains(name) ? bodies[name] : R"({"results": []})"};
      });
    }
  }
  void TearDown() override {
    RocketTrajectoryStore::instance().resetForTesting();
    platform::Preferences::instance().remove(common::kBackendEndpointKey);
  }
  std::size_t requests() const { return server.requests().size(); }

  LocalHttpServer server;
  std::string prefix;
  int status = 200;
  std::map<std::string, std::string> bodies;
  std::map<std::string, std::string> queries;
  std::map<std::string, std::string> appIds;
};

TEST_F(ServerLaunchParamsTest, OneBatchForDistinctSortedIds) {
  bodies["RocketLaunchParams"] = R"({"results": [{"launchId": "b", "sepS": 150}, {"launchId": "b", "sepS": 165}]})";
  runTask(refreshServerLaunchParams({"b", "a", "b"}, false));
  EXPECT_EQ(requests(), 4u);
  const QUrlQuery query(QString::fromStdString(queries["RocketLaunchParams"]));
  EXPECT_EQ(query.queryItemValue("where", QUrl::FullyDecoded).toStdString(), R"({"launchId":{"$in":["a","b"]}})");
  EXPECT_EQ(query.queryItemValue("order").toStdString(), "updatedAt");
  EXPECT_EQ(query.queryItemValue("limit").toStdString(), "4");
  EXPECT_EQ(QUrlQuery(QString::fromStdString(queries["RocketNotamZone"])).queryItemValue("limit").toStdString(), "40");
  EXPECT_EQ(appIds["RocketNotamZone"], "app");
  const auto& tables = RocketTrajectoryStore::instance().tables();
  EXPECT_EQ(tables.serverLaunchParams.at("b").sepS, 165);
  EXPECT_EQ(RocketTrajectoryStore::instance().rocketTrackRevision().value(), 1);
}

TEST_F(ServerLaunchParamsTest, CacheForceAndUnchangedRefreshes) {
  runTask(refreshServerLaunchParams({"a"}, false));
  EXPECT_EQ(requests(), 4u);
  runTask(refreshServerLaunchParams({"a"}, false));
  EXPECT_EQ(requests(), 4u);  // the 30-minute cache answers
  runTask(refreshServerLaunchParams({"a"}, true));
  EXPECT_EQ(requests(), 8u);
  EXPECT_EQ(RocketTrajectoryStore::instance().rocketTrackRevision().value(), 0);  // nothing changed
  runTask(refreshServerLaunchParams({}, true));
  EXPECT_EQ(requests(), 8u);
}

TEST_F(ServerLaunchParamsTest, ADeletedRecordLeavesAndAFailedClassKeepsItsTable) {
  bodies["RocketLaunchParams"] = R"({"results": [{"launchId": "a", "sepS": 150}]})";
  runTask(refreshServerLaunchParams({"a"}, true));
  ASSERT_TRUE(RocketTrajectoryStore::instance().tables().serverLaunchParams.contains("a"));
  bodies["RocketLaunchParams"] = "not json";
  runTask(refreshServerLaunchParams({"a"}, true));
  EXPECT_TRUE(RocketTrajectoryStore::instance().tables().serverLaunchParams.contains("a"));
  bodies["RocketLaunchParams"] = R"({"results": []})";
  runTask(refreshServerLaunchParams({"a"}, true));
  EXPECT_FALSE(RocketTrajectoryStore::instance().tables().serverLaunchParams.contains("a"));
}

}  // namespace
}  // namespace orvane::aerospace
