/*
 * Drives the pressure-level cloud fetch against a local HTTP server and checks what it returns,
 * caches, logs and throws. A fixture test sets the canned answer, the delay or the clock, runs its
 * fetches, then looks at the recorded requests, the profile request cache and the forecast request
 * log. Cache, log, settings, model choice and clock outlive a single test, so the fixture resets
 * them before and after. Reuse turns on the request URL, which is the cache key: an equal URL can
 * be served from the cache or join a pending request, a different one is sent.
 */
#include "weather/forecast/cloud_profile_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/http_error.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using Response = LocalHttpServer::Response;

// Two points, two hours, three of the eight levels answered.
const std::string kProfileBody = R"([
  {"elevation": 350, "hourly": {"time": ["2024-06-01T18:00", "2024-06-01T19:00"],
    "cloud_cover_1000hPa": [0, 5], "geopotential_height_1000hPa": [120, 118],
    "cloud_cover_700hPa": [60, 70], "geopotential_height_700hPa": [3050, 3040],
    "cloud_cover_300hPa": [20, null], "geopotential_height_300hPa": [9200, 9190]}},
  {"hourly": {"time": ["2024-06-01T18:00", "2024-06-01T19:00"],
    "cloud_cover_850hPa": [90, 80], "geopotential_height_850hPa": [1480, 1470]}}
])";

// The status defaults to 200, so a test that passes only a body describes a successful answer.
Response json(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

// Two points, to match the two columns in kProfileBody; a body with another number of entries
// would not fit requests made through fetch().
const std::vector<std::pair<double, double>> kPoints{{47, 8}, {47.2, 8.3}};

// Holds the server and the three values the tests steer: answer, delay and now. The route handler
// and the clock read them through this at the time of the call, so a change between two fetches
// takes effect on the next one.
class CloudProfileServiceTest : public ::testing::Test {
 protected:
  // Starts from an empty cache, an empty log and no chosen model, since the tests count requests
  // and entries exactly and a leftover answer would swallow a request.
  void SetUp() override {
    resetProfileRequestCacheForTesting();
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    const std::string base = server.baseUrl();
    ForecastServiceSettings settings;
    // Every host entry gets the local server's address, so whichever one the service picks, the
    // request stays on this machine.
    settings.hosts = {base, base, base, base, base, base, base, base};
    forecastServiceSettings() = settings;
    setForecastClockForTesting([this] { return now; });
    // Copies the answer first and sets the delay on the copy, so tests can assign answer and delay
    // independently and in any order.
    server.route("GET", "/v1/forecast", [this](const RecordedRequest&) {
      Response r = answer;
      r.delay = delay;
      return r;
    });
  }
  // The clock installed in SetUp captures this, so it has to be removed before the fixture is
  // destroyed; a later call would read a dead object.
  void TearDown() override {
    setForecastClockForTesting(nullptr);
    forecastServiceSettings() = ForecastServiceSettings{};
    weatherModelChoice().setValue(std::nullopt);
    resetProfileRequestCacheForTesting();
    resetForecastRequestsForTesting();
  }

  // Runs the coroutine to its end before returning, so a test can look at the cache and the log
  // straight afterwards. Tests of overlapping requests start the coroutine themselves instead.
  PressureProfileSet fetch(bool force = false, std::optional<std::string> model = std::nullopt) {
    return testing::runTask(fetchCloudProfiles(kPoints, force, std::move(model)));
  }

  LocalHttpServer server;
  Response answer = json(kProfileBody);
  std::chrono::milliseconds delay{0};
  // Noon UTC. Time stands still unless a test moves it, so the age of a stored answer is exact to
  // the second.
  DateTime now = DateTime::utc(2024, 6, 1, 12);
};

// Follows one successful fetch through each place it leaves a trace: the query sent, the columns
// returned, the cache entry and the log line.
TEST_F(CloudProfileServiceTest, AnswerIsReadAndKeptUnderItsUrl) {
  const PressureProfileSet set = fetch();
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string query = server.requests()[0].query;
  // Coordinates go out with four decimals, latitudes and longitudes as two parallel lists, so 47
  // becomes 47.0000.
  EXPECT_NE(query.find("latitude=47.0000,47.2000&longitude=8.0000,8.3000"), std::string::npos) << query;
  EXPECT_NE(query.find("forecast_days=2&timezone=auto"), std::string::npos) << query;
  // Only the first point in the body carries an elevation, and the set takes it from there.
  EXPECT_EQ(set.elevation, 350);
  ASSERT_EQ(set.columns.size(), 2u);
  EXPECT_EQ(set.columns[0][0]->heightsMetres, (std::vector<double>{120, 3050, 9200}));
  // A level counts for an hour only if its cover is present. At 19:00 the 300 hPa cover is null,
  // so its height 9190 is dropped too and two levels remain. Heights and covers must stay
  // parallel.
  EXPECT_EQ(set.columns[0][1]->heightsMetres, (std::vector<double>{118, 3040}));
  EXPECT_EQ(set.columns[1][1]->cover, (std::vector<double>{80}));

  const ProfileRequestCache& cache = profileRequestCache();
  ASSERT_EQ(cache.answers.size(), 1u);
  // A search from the back limited to position 0 is a prefix test: the key begins with the host
  // and path, not just the query.
  EXPECT_EQ(cache.answers.begin()->first.rfind(server.baseUrl() + "/v1/forecast?latitude=", 0), 0u);
  EXPECT_EQ(cache.answers.begin()->second.fetchedAt, now);
  EXPECT_TRUE(cache.pending.empty());
  const auto& entry = forecastRequestLog().entries().back();
  EXPECT_EQ(entry.endpoint, "profile");
  EXPECT_TRUE(entry.ok);
  EXPECT_EQ(entry.detail, "HTTP 200 · 2 pts");
}

// Covers the two options that change the query: humidity swaps the variable asked for and read,
// and fixed dates replace the forecast_days count.
TEST_F(CloudProfileServiceTest, HumidityAndFixedDaysAskTheirOwnUrl) {
  answer = json(R"([{"elevation": 10, "hourly": {"time": ["2024-06-03T18:00"],
    "relative_humidity_975hPa": [88], "geopotential_height_975hPa": [300],
    "cloud_cover_1000hPa": [50], "geopotential_height_1000hPa": [100]}}])");
  // Without an end date the start date serves as both ends, so 3 June is asked as a one-day range.
  const PressureProfileSet set = testing::runTask(fetchCloudProfiles(
      {{47, 8}}, false, std::nullopt,
      {.startDate = DateTime::local(2024, 6, 3), .endDate = std::nullopt, .humidity = true}));
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string query = server.requests()[0].query;
  EXPECT_NE(query.find("hourly=relative_humidity_1000hPa,relative_humidity_975hPa,"), std::string::npos) << query;
  EXPECT_NE(query.find("start_date=2024-06-03&end_date=2024-06-03&timezone=auto"), std::string::npos) << query;
  EXPECT_EQ(query.find("forecast_days"), std::string::npos) << query;
  ASSERT_TRUE(set.columns[0][0]);
  // The body also holds a 1000 hPa cloud cover of 50. With humidity on, only the 975 hPa value of
  // 88 may appear in the column.
  EXPECT_EQ(set.columns[0][0]->cover, (std::vector<double>{88})) << "the humidity, not the cloud cover";
  testing::runTask(fetchCloudProfiles({{47, 8}}, false, std::nullopt,
                                      {.startDate = DateTime::local(2024, 6, 3),
                                       .endDate = DateTime::local(2024, 6, 4)}));
  // Same point and same start date, yet a second request: variable and end date are part of the
  // URL and so of the cache key.
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_NE(server.requests()[1].query.find("hourly=cloud_cover_1000hPa,"), std::string::npos);
  EXPECT_NE(server.requests()[1].query.find("start_date=2024-06-03&end_date=2024-06-04"), std::string::npos);
}

// Pins the age limit from both sides. The first answer is stored at 12:00:00; at 12:29:59 it still
// serves, at 12:30:00 it no longer does.
TEST_F(CloudProfileServiceTest, ReusesAnAnswerUnderThirtyMinutesUnlessForced) {
  fetch();
  now = now + base::Duration::minutes(29) + base::Duration::seconds(59);
  fetch();
  EXPECT_EQ(server.requests().size(), 1u) << "29:59 old is reused";
  now = DateTime::utc(2024, 6, 1, 12, 30);
  fetch();
  EXPECT_EQ(server.requests().size(), 2u) << "exactly 30 minutes old is asked again";
  fetch(true);
  EXPECT_EQ(server.requests().size(), 3u) << "a forced request never reuses";
  fetch(false, std::string("icon_seamless"));
  EXPECT_EQ(server.requests().size(), 4u) << "another model is another URL";
  // Four requests leave two entries: the later answers for the default URL replaced the earlier
  // one, and the icon_seamless URL has its own.
  EXPECT_EQ(profileRequestCache().answers.size(), 2u);
}

TEST_F(CloudProfileServiceTest, JoinsTheRequestInFlightButNotAForcedOne) {
  // Keeps the first request open long enough for the other callers to arrive while it is still
  // pending.
  delay = std::chrono::milliseconds(200);
  auto results = std::make_shared<int>(0);
  // The counter is a by-value parameter and not a capture, so each coroutine frame holds its own
  // shared pointer while it is suspended.
  const auto start = [](bool force, std::shared_ptr<int> done) -> QCoro::Task<> {
    const PressureProfileSet set = co_await fetchCloudProfiles(kPoints, force);
    if (set.columns.size() == 2) ++*done;
  };
  start(false, results);
  start(false, results);
  // Waits until the shared request is registered, so that the forced call really meets one in
  // flight. Two unforced callers make one pending entry.
  ASSERT_TRUE(testing::runLoopUntil([&] { return profileRequestCache().pending.size() == 1; }));
  start(true, results);
  ASSERT_TRUE(testing::runLoopUntil([&] { return *results == 3; }));
  EXPECT_EQ(server.requests().size(), 2u) << "the second caller joined, the forced one asked anew";
  EXPECT_TRUE(profileRequestCache().pending.empty());
}

TEST_F(CloudProfileServiceTest, FailuresKeepTheirReasonAndQuotaBlocksBeforeSending) {
  struct Case {
    const char* name;
    Response answer;
    // Also selects the exception type expected below: with an outcome a FetchOutcomeError, without
    // one a ForecastServiceError of kind quota.
    std::optional<common::FetchOutcome> outcome;  // none: the quota
    const char* detail;
  };
  // The quota case must stay last. It blocks the service, and a case after it would fail before
  // its answer was even requested.
  const std::vector<Case> cases{
      {"error object", json(R"({"error":true,"reason":"Cannot read hourly"})", 400), common::FetchOutcome::badData,
       "error: Cannot read hourly"},
      {"status", json(R"({"ok":false})", 502), common::FetchOutcome::server, "HTTP 502"},
      {"quota", json(R"({"error":true,"reason":"Daily API request limit exceeded"})", 429), std::nullopt,
       "quota limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case an empty cache, so the checks at the end of the loop show that this failure
    // stored nothing and left nothing pending.
    resetProfileRequestCacheForTesting();
    answer = c.answer;
    if (c.outcome) {
      const auto error = testing::failureOf<FetchOutcomeError>(fetchCloudProfiles(kPoints, true));
      ASSERT_TRUE(error);
      EXPECT_EQ(error->outcome(), *c.outcome);
    } else {
      const auto error = testing::failureOf<ForecastServiceError>(fetchCloudProfiles(kPoints, true));
      ASSERT_TRUE(error);
      EXPECT_EQ(error->kind(), ForecastServiceError::Kind::quota);
    }
    EXPECT_EQ(forecastRequestLog().entries().back().detail, c.detail);
    EXPECT_TRUE(profileRequestCache().answers.empty());
    EXPECT_TRUE(profileRequestCache().pending.empty());
  }
  // The quota answer blocked the service: nothing more is sent today.
  ASSERT_TRUE(isForecastQuotaBlocked());
  // The count is taken after the block is in place; an unchanged count shows that even a forced
  // call is refused without reaching the server.
  const std::size_t sent = server.requests().size();
  const auto blocked = testing::failureOf<ForecastServiceError>(fetchCloudProfiles(kPoints, true));
  ASSERT_TRUE(blocked);
  EXPECT_EQ(server.requests().size(), sent);
  EXPECT_EQ(forecastRequestLog().blockedCount(), 1);

  // An answer the reader rejects is bad data (and, read well, would be kept).
  resetForecastRequestsForTesting();
  // Valid JSON with status 200, but the time is a number instead of text, so the failure comes
  // from reading the profile and not from the status or the parser.
  answer = json(R"([{"hourly":{"time":[1]}}])");
  const auto unreadable = testing::failureOf<FetchOutcomeError>(fetchCloudProfiles(kPoints, true));
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->outcome(), common::FetchOutcome::badData);
  EXPECT_NE(std::string(unreadable->what()).find("profile answer"), std::string::npos) << unreadable->what();
}

TEST_F(CloudProfileServiceTest, AFailureReachesTheCallerAndKeepsTheStoredAnswer) {
  fetch();
  answer = json(R"({"reason":"overloaded"})", 503);
  // Forced, because an unforced call would be answered from the cache and never meet the 503.
  const auto failed = testing::failureOf<FetchOutcomeError>(fetchCloudProfiles(kPoints, true));
  ASSERT_TRUE(failed) << "no saved copy stands in for a failed profile request";
  EXPECT_EQ(failed->outcome(), common::FetchOutcome::server);
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(profileRequestCache().answers.begin()->second.fetchedAt, now) << "the earlier answer stays";
  fetch();
  EXPECT_EQ(server.requests().size(), 2u) << "and serves while it is fresh";

  // A body that is no JSON fails before anything is logged, whatever the status.
  resetForecastRequestsForTesting();
  // With status 500 the outcome is still badData, not server as for the 503 above: the body has to
  // parse as JSON before the status is judged.
  answer = {.status = 500, .headers = {{"Content-Type", "text/html"}}, .body = "<html>busy</html>"};
  const auto notJson = testing::failureOf<FetchOutcomeError>(fetchCloudProfiles(kPoints, true));
  ASSERT_TRUE(notJson);
  EXPECT_EQ(notJson->outcome(), common::FetchOutcome::badData);
  EXPECT_NE(std::string(notJson->what()).find("profile answer"), std::string::npos) << notJson->what();
  EXPECT_TRUE(forecastRequestLog().entries().empty());
}

TEST_F(CloudProfileServiceTest, ATimeOutIsLoggedAndPassedOn) {
  // The limit lies far below the 2000 ms delay, so the client gives up first by a wide margin. The
  // pending entry must go as well, or later callers would join a dead request.
  forecastServiceSettings().pressureLevelTimeout = std::chrono::milliseconds(200);
  delay = std::chrono::milliseconds(2000);
  const auto error = testing::failureOf<platform::HttpError>(fetchCloudProfiles(kPoints, false));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), platform::HttpErrorKind::timeout);
  ASSERT_EQ(forecastRequestLog().entries().size(), 1u);
  EXPECT_EQ(forecastRequestLog().entries()[0].detail, "timeout");
  EXPECT_FALSE(forecastRequestLog().entries()[0].ok);
  EXPECT_TRUE(profileRequestCache().pending.empty());
}

// Reads freshly built settings and needs no fixture; it pins that pressure-level requests get 5
// seconds more than ordinary ones.
TEST(CloudProfileTimeLimitTest, PressureLevelRequestsWaitTwentyFiveSeconds) {
  EXPECT_EQ(ForecastServiceSettings{}.pressureLevelTimeout, std::chrono::milliseconds(25000));
  EXPECT_EQ(ForecastServiceSettings{}.requestTimeout, std::chrono::milliseconds(20000));
}

}  // namespace
}  // namespace orvane::weather
