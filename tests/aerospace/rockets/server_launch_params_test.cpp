#include "aerospace/rockets/server_launch_params.h"

#include <QUrlQuery>
#include <QUuid>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/backend/backend_settings.h"
#include "common/net/card_cache_test_support.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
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
    resetServerLaunchParamsForTesting();
    prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.url(prefix) + "/");
    platform::Preferences::instance().setString(common::kBackendApplicationIdKey, "app");
    platform::Preferences::instance().setString(common::kBackendRestKeyKey, "rest");
    for (const char* name : {"RocketLaunchParams", "RocketNotamZone", "RocketNotamAutoSnapshot", "RocketProvisionalProfile"}) {
      server.route("GET", prefix + "/classes/" + name, [this, name](const RecordedRequest& request) {
        queries[name] = request.query;
        appIds[name] = request.header("X-Parse-Application-Id").value_or("");
        return LocalHttpServer::Response{.status = status,
                                         .body = bodies.contains(name) ? bodies[name] : R"({"results": []})",
                                         .delay = delay};
      });
    }
  }
  void TearDown() override {
    RocketTrajectoryStore::instance().resetForTesting();
    resetServerLaunchParamsForTesting();
    setServerLaunchParamsClockForTesting({});
    platform::Preferences::instance().remove(common::kBackendEndpointKey);
  }
  std::size_t requests() const { return server.requests().size(); }

  LocalHttpServer server;
  std::string prefix;
  int status = 200;
  std::chrono::milliseconds delay{0};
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

// An answer a class's reader cannot read never replaces the stored one: the
// stored answers stand in for the broken ones, and stay stored as they were.
TEST_F(ServerLaunchParamsTest, UnreadableAnswersLeaveTheStoredOnesInTheirPlace) {
  const std::string params = R"({"results": [{"launchId": "a", "sepS": 150}]})";
  const auto entryOf = [&](const std::string& name) {
    return orvane::testing::storedCardEntry(kRocketCacheKind,
                                            server.url(prefix + "/classes/" + name + "?" + queries[name]));
  };
  for (const std::string& broken : {params.substr(0, 20), std::string("<html>Bad gateway</html>"), std::string(),
                                    std::string(R"({"results": "none"})")}) {
    SCOPED_TRACE(broken);
    bodies.clear();
    bodies["RocketLaunchParams"] = params;
    runTask(refreshServerLaunchParams({"a"}, true));
    ASSERT_EQ(RocketTrajectoryStore::instance().tables().serverLaunchParams.at("a").sepS, 150);
    std::map<std::string, common::CardCacheEntry> kept;
    for (const auto& [name, query] : queries) {
      const auto entry = entryOf(name);
      ASSERT_TRUE(entry) << name;
      kept[name] = *entry;
    }
    ASSERT_EQ(kept.size(), 4u);

    for (const auto& [name, query] : queries) bodies[name] = broken;
    runTask(refreshServerLaunchParams({"a"}, true));
    EXPECT_EQ(RocketTrajectoryStore::instance().tables().serverLaunchParams.at("a").sepS, 150);
    for (const auto& [name, entry] : kept) {
      const auto after = entryOf(name);
      ASSERT_TRUE(after) << name;
      EXPECT_EQ(after->body, entry.body) << name;
      EXPECT_EQ(after->fetchedAt, entry.fetchedAt) << name;
    }
  }
}

QCoro::Task<> ensureAndMark(std::string launchId, bool* done) {
  co_await ensureServerLaunchParams(std::move(launchId));
  *done = true;
}

// The on-demand refresh of one launch: concurrent callers share one request,
// a launch asked less than 60 s ago is not asked again, the next minute is.
TEST_F(ServerLaunchParamsTest, EnsureSharesOneRequestAndThrottlesForAMinute) {
  base::DateTime now = base::DateTime::now().toUtc();
  setServerLaunchParamsClockForTesting([&] { return now; });
  bodies["RocketLaunchParams"] = R"({"results": [{"launchId": "a", "sepS": 150}]})";
  delay = std::chrono::milliseconds(200);
  bool firstDone = false, secondDone = false;
  auto first = ensureAndMark("a", &firstDone);
  auto second = ensureAndMark("a", &secondDone);
  EXPECT_TRUE(ensureServerLaunchParamsInFlight("a"));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return firstDone && secondDone; }, std::chrono::seconds(10)));
  EXPECT_EQ(requests(), 4u) << "one refresh of the four classes";
  EXPECT_FALSE(ensureServerLaunchParamsInFlight("a"));
  EXPECT_EQ(RocketTrajectoryStore::instance().tables().serverLaunchParams.at("a").sepS, 150);
  const QUrlQuery query(QString::fromStdString(queries["RocketLaunchParams"]));
  EXPECT_EQ(query.queryItemValue("where", QUrl::FullyDecoded).toStdString(), R"({"launchId":{"$in":["a"]}})");

  // The whole batch refreshed the launch: 30 s later nothing is asked, not
  // even when the refresh time is forgotten and only the attempt counts.
  now = now.add(base::Duration::seconds(30));
  runTask(ensureServerLaunchParams("a"));
  EXPECT_EQ(requests(), 4u);
  lastServerRefresh().clear();
  runTask(ensureServerLaunchParams("a"));
  EXPECT_EQ(requests(), 4u);
  // 61 s after the attempt the launch is asked again, past the cache.
  now = now.add(base::Duration::seconds(31));
  runTask(ensureServerLaunchParams("a"));
  EXPECT_EQ(requests(), 8u);
  // Another launch is not held back by the first one's times.
  runTask(ensureServerLaunchParams("b"));
  EXPECT_EQ(requests(), 12u);
}

// A backend that answers after the 4 s limit: the caller goes on without the
// record, the attempt is recorded, and the late answer still lands.
TEST_F(ServerLaunchParamsTest, EnsureStopsWaitingAfterFourSecondsWhileTheRefreshRunsOn) {
  bodies["RocketLaunchParams"] = R"({"results": [{"launchId": "a", "sepS": 170}]})";
  delay = std::chrono::milliseconds(5500);
  const auto started = std::chrono::steady_clock::now();
  runTask(ensureServerLaunchParams("a"), std::chrono::seconds(20));
  const auto waited = std::chrono::steady_clock::now() - started;
  // The loop's timers may run up to 5 % early; the answer comes only after 5.5 s.
  EXPECT_GE(waited, std::chrono::milliseconds(3700));
  EXPECT_LT(waited, std::chrono::milliseconds(5400));
  EXPECT_FALSE(ensureServerLaunchParamsInFlight("a"));
  EXPECT_FALSE(RocketTrajectoryStore::instance().tables().serverLaunchParams.contains("a"));
  // The attempt holds the launch back although nothing arrived yet.
  runTask(ensureServerLaunchParams("a"));
  EXPECT_EQ(requests(), 4u);
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [] { return RocketTrajectoryStore::instance().tables().serverLaunchParams.contains("a"); },
      std::chrono::seconds(10)));
}

// The page that asked for the launch list goes while the backend's rows are
// on their way: the four requests end and rows a cache holds stay out.
TEST_F(ServerLaunchParamsTest, ACancelledListFetchEndsTheBackendRequestsAndKeepsTheTables) {
  bodies["RocketLaunchParams"] = R"({"results": [{"launchId": "a", "sepS": 170}]})";
  runTask(refreshServerLaunchParams({"a"}, false));
  RocketTrajectoryStore::instance().resetForTesting();
  resetServerLaunchParamsForTesting();
  platform::Preferences::instance().setString(kLaunchLibraryBaseUrlKey, server.url(prefix) + "/");
  server.route("GET", prefix + "/2.3.0/launches/upcoming/",
               {.body = R"({"results": [{"id": "a", "name": "Falcon 9 | A", "net": "2025-03-01T10:00:00Z"}]})"});
  delay = std::chrono::hours(1);
  const platform::HttpCancelToken cancel;
  bool cancelled = false;
  bool ended = false;
  auto fetch = [&]() -> QCoro::Task<> {
    try {
      co_await fetchUpcomingLaunches(true, cancel);
    } catch (const platform::HttpCancelledError&) {
      cancelled = true;
    }
    ended = true;
  };
  QCoro::Task<> running = fetch();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return requests() == 9u; }));

  cancel.cancel();

  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return ended; }));
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(platform::httpRequestsInFlight(), 0u);
  EXPECT_FALSE(RocketTrajectoryStore::instance().tables().serverLaunchParams.contains("a"));
  platform::Preferences::instance().remove(kLaunchLibraryBaseUrlKey);
}

// A failing backend is an attempt too: the caller completes normally.
TEST_F(ServerLaunchParamsTest, EnsureNeverFailsAndCountsAFailureAsAnAttempt) {
  status = 404;
  runTask(ensureServerLaunchParams("a"));
  EXPECT_EQ(requests(), 4u);
  runTask(ensureServerLaunchParams("a"));
  EXPECT_EQ(requests(), 4u);
}

}  // namespace
}  // namespace orvane::aerospace
