/*
 * Checks fetchAerosolDepth against a local HTTP server: when it sends a request, what it stores as
 * the aerosol series and what it writes to the request log. The series, its revision counter, the
 * log, the clock and the base URL preference are shared by the whole process, so the fixture
 * resets them before and after each test. Tests set a route, call fetch and then read that shared
 * state. Time stands still unless a test moves the now member, which makes the age limit and the
 * end of the quota block exact.
 */
#include "weather/forecast/aerosol_depth_fetch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using testing::LocalHttpServer;

// Three hours across midnight UTC, the middle one null, so one body covers both the past day and a
// gap in the values.
const std::string kDepthBody = R"({"hourly":{"time":["2027-01-03T23:00","2027-01-04T00:00","2027-01-04T01:00"],)"
                               R"("aerosol_optical_depth":[0.12,null,0.2]}})";

LocalHttpServer::Response json(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

class AerosolDepthFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAerosolDepthForTesting();
    resetForecastRequestsForTesting();
    // The clock reads the member at each call, so assigning to now moves time for the code under
    // test.
    setForecastClockForTesting([this] { return now; });
    platform::Preferences::instance().setString(kForecastBaseUrlKey, server.baseUrl());
  }
  void TearDown() override {
    platform::Preferences::instance().remove(kForecastBaseUrlKey);
    // The clock function captures this fixture and has to be removed before the fixture is
    // destroyed.
    setForecastClockForTesting(nullptr);
    resetForecastRequestsForTesting();
    resetAerosolDepthForTesting();
  }
  void fetch(double latitude = 46.5, double longitude = 8.0) {
    testing::runTask(fetchAerosolDepth(latitude, longitude));
  }
  // Needs a log with at least one entry, so call it only after a fetch that was logged.
  const ForecastRequestEntry& lastEntry() const { return forecastRequestLog().entries().back(); }

  LocalHttpServer server;
  // Half past midnight UTC, so a quota block that starts now lasts until 00:00 on 5 January.
  DateTime now = DateTime::utc(2027, 1, 4, 0, 30);
};

TEST_F(AerosolDepthFetchTest, AGoodAnswerIsKeptWithItsPlaceAndAnnounced) {
  server.route("GET", "/v1/air-quality", json(kDepthBody));
  fetch();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].query,
            "latitude=46.500&longitude=8.000&hourly=aerosol_optical_depth&past_days=1&forecast_days=5&timezone=UTC");
  ASSERT_TRUE(aerosolSeries());
  // The keys in these tests equal the coordinates times 20: 46.5 gives 930 and 8.0 gives 160,
  // while 10 and 10 give 200_200.
  EXPECT_EQ(aerosolSeries()->placeKey, "930_160");
  EXPECT_EQ(aerosolSeries()->values.hours.front(), DateTime::utc(2027, 1, 3, 23));
  // The null hour keeps its slot as an empty value, so depth and hours stay aligned by index; the
  // "3 h" in the log detail counts it too.
  EXPECT_EQ(aerosolSeries()->values.depth[1], std::nullopt);
  EXPECT_EQ(aerosolSeries()->fetchedAt, now);
  EXPECT_EQ(aerosolRevision().value(), 1);
  EXPECT_EQ(lastEntry().endpoint, "aod");
  EXPECT_TRUE(lastEntry().ok);
  EXPECT_EQ(lastEntry().detail, "HTTP 200 · 3 h");
}

// The limit is exclusive: at 29 minutes the series is still used, at exactly 30 it is fetched
// again. 46.509 times 20 is 930.18 and stays in cell 930; 46.6 gives 932, another cell.
TEST_F(AerosolDepthFetchTest, PlacesOfOneCellShareTheSeriesForThirtyMinutes) {
  server.route("GET", "/v1/air-quality", json(kDepthBody));
  fetch(46.5, 8.0);
  fetch(46.509, 8.0);  // 1 km north, the same place key
  EXPECT_EQ(server.requests().size(), 1u);
  now = now.add(base::Duration::minutes(29));
  fetch(46.5, 8.0);
  EXPECT_EQ(server.requests().size(), 1u);
  now = now.add(base::Duration::minutes(1));
  fetch(46.5, 8.0);
  EXPECT_EQ(server.requests().size(), 2u) << "thirty minutes old";
  fetch(46.6, 8.0);
  EXPECT_EQ(server.requests().size(), 3u) << "another cell";
  // One step for each of the three answers stored; the two calls served from the kept series add
  // none.
  EXPECT_EQ(aerosolRevision().value(), 3);
}

TEST_F(AerosolDepthFetchTest, ErrorAnswersKeepTheSeriesAndAQuotaAnswerBlocksTheService) {
  server.route("GET", "/v1/air-quality", json(kDepthBody));
  fetch(46.5, 8.0);
  server.route("GET", "/v1/air-quality", json(R"({"error":true,"reason":"Bad Coordinates"})"));
  // Another cell than the kept series, so its freshness does not stop the request.
  fetch(10, 10);
  EXPECT_FALSE(lastEntry().ok);
  EXPECT_EQ(lastEntry().detail, "error: bad coordinates");
  EXPECT_FALSE(isForecastQuotaBlocked());

  server.route("GET", "/v1/air-quality", json("busy", 503));
  // The body is no JSON, and the detail gives the status alone.
  fetch(10, 10);
  EXPECT_EQ(lastEntry().detail, "HTTP 503");

  // Sent with status 200, so the quota is recognised from the reason and not from the status. The
  // capitals do not matter, and the detail shows the reason in lower case.
  server.route("GET", "/v1/air-quality", json(R"({"error":true,"reason":"Daily API request LIMIT exceeded"})"));
  fetch(10, 10);
  EXPECT_EQ(lastEntry().detail, "error: daily api request limit exceeded");
  EXPECT_TRUE(isForecastQuotaBlocked());
  ASSERT_TRUE(aerosolSeries());
  EXPECT_EQ(aerosolSeries()->placeKey, "930_160") << "the failed fetches keep the series";
  EXPECT_EQ(aerosolRevision().value(), 1);

  // Four requests so far: the good one and three that failed. Without the block, the new place
  // would send a fifth.
  const std::size_t sent = server.requests().size();
  fetch(20, 20);
  EXPECT_EQ(server.requests().size(), sent) << "nothing is sent under the quota block";
  // The block ends at the next 00:00 UTC.
  now = DateTime::utc(2027, 1, 5);
  server.route("GET", "/v1/air-quality", json(kDepthBody));
  fetch(20, 20);
  EXPECT_EQ(server.requests().size(), sent + 1);
}

TEST_F(AerosolDepthFetchTest, OneFetchRunsAtATimeAndAFailureIsSwallowed) {
  LocalHttpServer::Response slow = json(kDepthBody);
  slow.delay = std::chrono::milliseconds(300);
  server.route("GET", "/v1/air-quality", slow);
  bool done = false;
  // The flag is passed by reference and outlives the coroutine because the test waits for it
  // below. The task starts at once and goes on when the event loop runs.
  [](bool& done) -> QCoro::Task<> {
    co_await fetchAerosolDepth(46.5, 8.0);
    done = true;
  }(done);
  // Waits until the server has seen the request, so the next call surely comes while the first
  // fetch awaits its slow answer.
  ASSERT_TRUE(testing::runLoopUntil([&] { return server.requests().size() == 1; }));
  fetch(10, 10);  // returns at once
  ASSERT_TRUE(testing::runLoopUntil([&] { return done; }));
  // The second call asked for another place, so a count of one means it was dropped, not served
  // from the series or queued.
  EXPECT_EQ(server.requests().size(), 1u);

  platform::Preferences::instance().setString(kForecastBaseUrlKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  // Nothing listens on that port. The call still has to return normally and leave the old series
  // in place.
  fetch(10, 10);
  EXPECT_EQ(aerosolSeries()->placeKey, "930_160");
  platform::Preferences::instance().setString(kForecastBaseUrlKey, server.baseUrl());
  // Would return at once if the failed fetch had left its running mark set; the new place key
  // proves that a full fetch took place.
  fetch(10, 10);
  EXPECT_EQ(aerosolSeries()->placeKey, "200_200") << "the failure let the next fetch run";
}

}  // namespace
}  // namespace orvane::weather
