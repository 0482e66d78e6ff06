/*
 * Runs fetchSounding against an HTTP server inside the test process and checks what it returns,
 * throws, keeps and logs. The server's route reads the fixture's answer at the moment a request
 * arrives, and the forecast clock reads its now, so a test steers the fetch by changing those two
 * members between calls. The number of requests the server saw tells a kept answer from a new one.
 * Cache, request log, quota block, settings and clock outlive a single test, so the fixture resets
 * them on both sides.
 */
#include "weather/forecast/sounding_fetch.h"

#include <gtest/gtest.h>

#include <memory>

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
using base::Duration;
using testing::LocalHttpServer;

// Two hours by two pressure levels: every array has one value per entry of time, so index 1 of
// temperature_850hPa (9) belongs to 01:00.
const std::string kSoundingBody =
    R"({"elevation":100,"hourly":{"time":["2024-06-01T00:00","2024-06-01T01:00"],)"
    R"("temperature_1000hPa":[20,19],"geopotential_height_1000hPa":[110,112],"relative_humidity_1000hPa":[70,72],)"
    R"("temperature_850hPa":[10,9],"geopotential_height_850hPa":[1500,1502],"relative_humidity_850hPa":[60,61]}})";

class SoundingFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSoundingCacheForTesting();
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    // The lambda returns a copy of answer at request time, so a test may change answer after SetUp
    // and the next request gets the new one.
    server.route("GET", "/v1/forecast", [this](const testing::RecordedRequest&) { return answer; });
    const std::string base = server.baseUrl();
    // All eight hosts point at the local server, so a request lands there whichever host is
    // picked.
    forecastServiceSettings() = ForecastServiceSettings{.hosts = {base, base, base, base, base, base, base, base}};
    setForecastClockForTesting([this] { return now; });
  }
  void TearDown() override {
    // The clock set in SetUp captures this fixture, so it has to go before the fixture is
    // destroyed.
    setForecastClockForTesting(nullptr);
    forecastServiceSettings() = ForecastServiceSettings{};
    resetSoundingCacheForTesting();
    resetForecastRequestsForTesting();
  }
  // Runs the task to its end and lets its exception through to the caller. The place stays at 47
  // and 8 throughout, so only the day and the force flag vary.
  PressureLevelSounding fetch(int day, bool force = false) {
    return testing::runTask(fetchSounding(DateTime::local(2024, 6, day, 12), force, 47, 8));
  }

  LocalHttpServer server;
  LocalHttpServer::Response answer{.status = 200,
                                   .headers = {{"Content-Type", "application/json"}},
                                   .body = kSoundingBody};
  DateTime now = DateTime::utc(2024, 6, 1, 12);
};

LocalHttpServer::Response reply(int status, std::string body, const char* type = "application/json") {
  return {.status = status, .headers = {{"Content-Type", type}}, .body = std::move(body)};
}

TEST_F(SoundingFetchTest, ReadsTheDayAndLogsItUnderSounding) {
  const PressureLevelSounding sounding = fetch(1);
  ASSERT_EQ(sounding.times.size(), 2u);
  ASSERT_EQ(sounding.levels[0].size(), 2u);
  EXPECT_DOUBLE_EQ(sounding.levels[0][1].pressure, 850);
  ASSERT_EQ(server.requests().size(), 1u);
  // The same date as start and end: one fetch asks for a single day.
  EXPECT_NE(server.requests()[0].query.find("start_date=2024-06-01&end_date=2024-06-01"), std::string::npos);
  ASSERT_EQ(forecastRequestLog().entries().size(), 1u);
  EXPECT_EQ(forecastRequestLog().entries()[0].endpoint, "sounding");
  EXPECT_TRUE(forecastRequestLog().entries()[0].ok);
}

// The clock goes 12:00, 12:29, 12:59. At 12:29 the first answer still serves; at 12:59 the forced
// one is exactly 30 minutes old and no longer does, so the limit itself counts as expired.
TEST_F(SoundingFetchTest, AnAnswerServesHalfAnHourUnlessForced) {
  fetch(1);
  now = now + Duration::minutes(29);
  fetch(1);
  EXPECT_EQ(server.requests().size(), 1u);
  fetch(1, true);
  EXPECT_EQ(server.requests().size(), 2u) << "forced";
  now = now + Duration::minutes(30);
  fetch(1);
  EXPECT_EQ(server.requests().size(), 3u) << "30 minutes after the forced answer";
}

TEST_F(SoundingFetchTest, AFifthDayDropsTheFirstKeptAnswer) {
  // Four answers are kept. Day 1 is asked for last, because fetching it again adds an answer and
  // could push out one that the checks before it rely on.
  for (int day = 1; day <= 5; ++day) fetch(day);
  EXPECT_EQ(server.requests().size(), 5u);
  fetch(5);
  fetch(2);
  EXPECT_EQ(server.requests().size(), 5u) << "days 2 to 5 are kept";
  fetch(1);
  EXPECT_EQ(server.requests().size(), 6u) << "day 1 went when day 5 came";
}

TEST_F(SoundingFetchTest, TheQuotaBlockSendsNothing) {
  // The block is set before any request, so the error has to come from the fetch itself; the
  // blocked call is counted although the server sees nothing.
  blockForecastQuotaUntilNextUtcDay();
  try {
    fetch(1);
    FAIL() << "expected the quota error";
  } catch (const ForecastServiceError& e) {
    EXPECT_EQ(e.kind(), ForecastServiceError::Kind::quota);
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(forecastRequestLog().blockedCount(), 1);
}

TEST_F(SoundingFetchTest, AnswersAreJudgedByStatusThenQuotaThenCoverage) {
  struct Case {
    const char* name;
    LocalHttpServer::Response answer;
    std::optional<ForecastServiceError::Kind> kind;  // none: a FetchOutcomeError
    // Compared only when kind is empty; the rows with a kind carry unknown as a filler.
    common::FetchOutcome outcome;
    const char* detail;
    bool blocks;
  };
  using Kind = ForecastServiceError::Kind;
  using Outcome = common::FetchOutcome;
  // The rows fix the order of the tests. 429 means quota even with an empty body. "Limit" in a 400
  // and "QUOTA" in a 200 both count, so case does not matter and a good status does not hide the
  // reason. A 503 with HTML is a server error, while the same kind of page under 200 is bad data.
  const std::vector<Case> cases{
      {"429 without a body", reply(429, ""), Kind::quota, Outcome::unknown, "weather_error_quota", true},
      {"400 naming a limit", reply(400, R"({"error":true,"reason":"Hourly API request Limit exceeded"})"),
       Kind::quota, Outcome::unknown, "weather_error_quota", true},
      {"200 naming a quota", reply(200, R"({"error":true,"reason":"QUOTA used"})"), Kind::quota, Outcome::unknown,
       "weather_error_quota", true},
      {"400 without a quota word", reply(400, R"({"error":true,"reason":"No data for this location"})"),
       Kind::noCoverage, Outcome::unknown, "weather_error_no_coverage", false},
      {"503 before its body is read", reply(503, "<html>busy</html>", "text/html"), std::nullopt, Outcome::server,
       "server", false},
      {"404", reply(404, R"({"reason":"gone"})"), std::nullopt, Outcome::server, "server", false},
      {"200 error object", reply(200, R"({"error":true,"reason":"Cannot parse"})"), std::nullopt, Outcome::badData,
       "badData", false},
      {"200 html page", reply(200, "<html></html>", "text/html"), std::nullopt, Outcome::badData, "badData", false},
      {"200 list", reply(200, "[1,2]"), std::nullopt, Outcome::badData, "badData", false},
      {"200 unreadable time", reply(200, R"({"hourly":{"time":["noon"]}})"), std::nullopt, Outcome::badData,
       "badData", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A quota row leaves the block on, which would stop the next row before it sends; the reset
    // also brings the log back to one entry per row.
    resetSoundingCacheForTesting();
    resetForecastRequestsForTesting();
    answer = c.answer;
    if (c.kind) {
      const auto error = testing::failureOf<ForecastServiceError>(fetchSounding(now, true, 47, 8));
      ASSERT_TRUE(error);
      EXPECT_EQ(error->kind(), *c.kind);
    } else {
      const auto error = testing::failureOf<FetchOutcomeError>(fetchSounding(now, true, 47, 8));
      ASSERT_TRUE(error);
      EXPECT_EQ(error->outcome(), c.outcome);
      EXPECT_NE(std::string(error->what()).find("sounding"), std::string::npos) << error->what();
    }
    ASSERT_EQ(forecastRequestLog().entries().size(), 1u);
    EXPECT_EQ(forecastRequestLog().entries()[0].endpoint, "sounding");
    EXPECT_FALSE(forecastRequestLog().entries()[0].ok);
    EXPECT_EQ(forecastRequestLog().entries()[0].detail, c.detail);
    EXPECT_EQ(isForecastQuotaBlocked(), c.blocks);
  }
}

TEST_F(SoundingFetchTest, AFailureAfterAGoodAnswerIsNotHiddenBySavedCopies) {
  fetch(1);
  answer = reply(502, "");
  // Forced, since the answer kept from the line above would otherwise be returned without a
  // request.
  const auto error = testing::failureOf<FetchOutcomeError>(fetchSounding(DateTime::local(2024, 6, 1, 12), true, 47, 8));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->outcome(), common::FetchOutcome::server);
  // The server is well again, but the count of two below shows that this last call never reached
  // it.
  answer.body = kSoundingBody;
  answer.status = 200;
  EXPECT_EQ(fetch(1).times.size(), 2u) << "the kept answer serves while it is fresh";
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(SoundingFetchTest, CallsForOneUrlShareTheRequestInFlight) {
  // The delay keeps the first request open while the other two calls start.
  answer.delay = std::chrono::milliseconds(300);
  auto done = std::make_shared<int>(0);
  // The counter is a parameter, not a capture: parameters are copied into the coroutine's frame,
  // so it stays valid for as long as the slowest call runs.
  const auto start = [](std::shared_ptr<int> count, bool force) -> QCoro::Task<> {
    const PressureLevelSounding s = co_await fetchSounding(DateTime::local(2024, 6, 1, 9), force, 47, 8);
    if (s.times.size() == 2) ++*count;
  };
  start(done, false);
  start(done, false);
  start(done, true);
  ASSERT_TRUE(testing::runLoopUntil([&] { return *done == 3; }));
  EXPECT_EQ(server.requests().size(), 2u) << "the second call joined; the forced one asked anew";
}

TEST_F(SoundingFetchTest, ATimeOutIsLoggedAndPassedOn) {
  // The server answers after 2000 ms, ten times the limit set here, so the time-out comes first.
  // TearDown restores the default settings.
  forecastServiceSettings().pressureLevelTimeout = std::chrono::milliseconds(200);
  answer.delay = std::chrono::milliseconds(2000);
  const auto error = testing::failureOf<platform::HttpError>(fetchSounding(now, false, 47, 8));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), platform::HttpErrorKind::timeout);
  ASSERT_EQ(forecastRequestLog().entries().size(), 1u);
  EXPECT_EQ(forecastRequestLog().entries()[0].detail, "timeout");
}

}  // namespace
}  // namespace orvane::weather
