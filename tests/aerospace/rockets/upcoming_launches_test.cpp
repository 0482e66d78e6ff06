/*
 * Runs fetchUpcomingLaunches against a local HTTP server and checks the list it returns, the query
 * it sends and the cases in which a cached list stands in. The fixture's route reads status, body
 * and delay anew for each request, so a test can fill the cache with one good fetch, change a
 * field and fetch again with force. A 503 or a malformed body then yields the earlier list marked
 * stale, while a 404 or a cancellation raises. The trajectory store is shared by the whole
 * process, so it is reset before and after each test.
 */
#include "aerospace/rockets/upcoming_launches.h"

#include <QUuid>
#include <gtest/gtest.h>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// The first launch has a window, a pad and a rocket, with the pad's coordinates as strings; the
// second has only id, name and net. Both must come through, so the missing objects are no error.
constexpr const char* kBody = R"({"count": 2, "results": [
  {"id": "a1", "name": "Falcon 9 | Starlink 12-3", "net": "2025-03-01T10:00:00Z",
   "window_start": "2025-03-01T09:00:00Z", "window_end": "2025-03-01T11:00:00Z",
   "pad": {"latitude": "28.5618571", "longitude": "-80.577", "location": {"name": "Cape Canaveral, FL, USA"}},
   "rocket": {"configuration": {"full_name": "Falcon 9 Block 5"}}},
  {"id": "b2", "name": "Electron | Test", "net": "2025-03-02T04:00:00Z"}]})";

// The launch list service on the local server, under a path prefix of its
// own so that cache entries of earlier runs never answer for it.
class UpcomingLaunchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RocketTrajectoryStore::instance().resetForTesting();
    const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    path = prefix + "/2.3.0/launches/upcoming/";
    // The base ends after the prefix. The fetch itself adds 2.3.0/launches/upcoming/, which is why
    // the route is registered on the longer path.
    platform::Preferences::instance().setString(kLaunchLibraryBaseUrlKey, server.url(prefix) + "/");
    server.route("GET", path, [this](const orvane::testing::RecordedRequest& request) {
      lastQuery = request.query;
      return LocalHttpServer::Response{
          .status = status, .body = status == 200 ? body : std::string(), .delay = delay};
    });
  }
  void TearDown() override { RocketTrajectoryStore::instance().resetForTesting(); }

  LocalHttpServer server;
  std::string path;
  std::string body = kBody;
  int status = 200;
  std::string lastQuery;
  std::chrono::milliseconds delay{0};
};

TEST_F(UpcomingLaunchesTest, FetchesTheListWithItsQuery) {
  const UpcomingLaunchList list = runTask(fetchUpcomingLaunches());
  ASSERT_EQ(list.launches.size(), 2u);
  EXPECT_EQ(list.launches[0].id, "a1");
  EXPECT_EQ(list.launches[1].id, "b2");
  EXPECT_EQ(list.launches[0].padLatitude, 28.5618571);
  EXPECT_FALSE(list.stale);
  EXPECT_TRUE(list.fetchedAt);
  EXPECT_EQ(lastQuery, "limit=32&mode=detailed");
}

TEST_F(UpcomingLaunchesTest, AFreshCacheAnswersWithoutARequestAndForceAsksAgain) {
  runTask(fetchUpcomingLaunches());
  ASSERT_EQ(server.requestCount(path), 1u);
  runTask(fetchUpcomingLaunches());
  EXPECT_EQ(server.requestCount(path), 1u);
  // Force passes over the fresh cache but does not discard it: request 2 meets the 503, and the
  // two launches of request 1 come back marked stale.
  status = 503;
  const UpcomingLaunchList stale = runTask(fetchUpcomingLaunches(true));
  EXPECT_EQ(server.requestCount(path), 2u);
  EXPECT_TRUE(stale.stale);
  EXPECT_EQ(stale.launches.size(), 2u);
}

TEST_F(UpcomingLaunchesTest, StatusesWithoutAFallbackFail) {
  runTask(fetchUpcomingLaunches());
  status = 404;  // a cached body does not stand in for a 404
  const auto notFound = orvane::testing::failureOf<std::runtime_error>(fetchUpcomingLaunches(true));
  ASSERT_TRUE(notFound);
  EXPECT_STREQ(notFound->what(), "HTTP 404");
}

TEST_F(UpcomingLaunchesTest, ACancelledFetchFailsAsCancelledThoughACachedListCouldStandIn) {
  runTask(fetchUpcomingLaunches());
  // With an hour's delay the reply cannot arrive during the test, so only the cancellation can end
  // the fetch.
  delay = std::chrono::hours(1);
  const platform::HttpCancelToken cancel;
  bool cancelled = false;
  bool ended = false;
  // The coroutine reaches its captures through the lambda object, so the lambda is a named
  // variable that outlives the running task.
  auto fetch = [&]() -> QCoro::Task<> {
    try {
      co_await fetchUpcomingLaunches(true, cancel);
    } catch (const platform::HttpCancelledError&) {
      cancelled = true;
    }
    // Set after a normal return too, so a fetch that wrongly answers with the cached list fails
    // the check of cancelled instead of running into the wait's limit.
    ended = true;
  };
  QCoro::Task<> running = fetch();
  // One request filled the cache and the forced one makes two. Waiting for it ensures that the
  // cancel hits a request the server already holds.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return server.requestCount(path) == 2; }));

  cancel.cancel();

  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return ended; }));
  EXPECT_TRUE(cancelled) << "the cached list is no answer for an owner that has gone";
  EXPECT_EQ(platform::httpRequestsInFlight(), 0u);
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(UpcomingLaunchesTest, AnEmptyOkBodyFails) {
  body = "";
  const auto empty = orvane::testing::failureOf<std::runtime_error>(fetchUpcomingLaunches());
  ASSERT_TRUE(empty);
  EXPECT_STREQ(empty->what(), "HTTP 200");
}

TEST_F(UpcomingLaunchesTest, ABodyOfTheWrongShapeFailsNamingTheList) {
  body = R"({"results": {"id": 1}})";
  const auto bad = orvane::testing::failureOf<LaunchListFormatError>(fetchUpcomingLaunches());
  ASSERT_TRUE(bad);
  EXPECT_STREQ(bad->what(), "launch list: \"results\" is not a list");
}

TEST_F(UpcomingLaunchesTest, ABodyOfTheWrongShapeLeavesTheLastGoodList) {
  ASSERT_EQ(runTask(fetchUpcomingLaunches()).launches.size(), 2u);
  // Three ways to be wrong under status 200: JSON cut off in the middle, no JSON at all, and valid
  // JSON whose results is an object.
  for (const std::string broken : {R"({"count": 2, "results": [{"id": "a1", "na)", "<html>Bad gateway</html>",
                                   R"({"results": {"id": 1}})"}) {
    body = broken;
    const UpcomingLaunchList stale = runTask(fetchUpcomingLaunches(true));
    EXPECT_TRUE(stale.stale) << broken;
    ASSERT_EQ(stale.launches.size(), 2u) << broken;
    EXPECT_EQ(stale.launches[1].id, "b2") << broken;
  }
  // A 503 now falls back on what the cache holds, which shows that none of the three broken bodies
  // replaced the good one.
  status = 503;
  const UpcomingLaunchList down = runTask(fetchUpcomingLaunches(true));
  EXPECT_TRUE(down.stale);
  EXPECT_EQ(down.launches.size(), 2u) << "the service down still finds the good list";
}

TEST_F(UpcomingLaunchesTest, AnUnreachableServiceFailsWithItsError) {
  // The new random path has no cached list, so nothing can stand in for the refused connection.
  platform::Preferences::instance().setString(
      kLaunchLibraryBaseUrlKey, "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/x" +
                                    QUuid::createUuid().toString(QUuid::Id128).toStdString());
  bool failed = false;
  try {
    runTask(fetchUpcomingLaunches());
  } catch (const std::exception&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
}

TEST_F(UpcomingLaunchesTest, ServerRecordsOverrideTheListedLaunch) {
  RocketTrajectoryTables tables = RocketTrajectoryStore::instance().tables();
  tables.serverLaunchParams["a1"] =
      *parseRocketLaunchParams(nlohmann::json::parse(R"({"net": "2025-03-01T10:30:00Z", "sepS": 160})"));
  ASSERT_TRUE(RocketTrajectoryStore::instance().replaceServerTables(tables));
  const UpcomingLaunchList list = runTask(fetchUpcomingLaunches());
  ASSERT_EQ(list.launches.size(), 2u);
  EXPECT_EQ(list.launches[0].net, base::DateTime::utc(2025, 3, 1, 10, 30));
  EXPECT_EQ(list.launches[0].netPrecision, "Minute");
  // The record moves net from 10:00 to 10:30, and the window start moves by the same 30 minutes,
  // from 09:00 to 09:30.
  EXPECT_EQ(list.launches[0].windowStart, base::DateTime::utc(2025, 3, 1, 9, 30));
  EXPECT_EQ(list.launches[0].stageSeparationOverrideS, 160);
  EXPECT_FALSE(list.launches[1].stageSeparationOverrideS);
}

}  // namespace
}  // namespace orvane::aerospace
