/*
 * Runs the model comparison request against a local HTTP server and checks what is sent, what is
 * parsed and when a stored answer replaces a request. Counting the requests that reach the server
 * is how the tests tell a reused answer from a fresh one. The settings, request log, quota block
 * and answer cache outlive a single test, so the fixture resets them on both sides.
 */
#include "weather/range_planner/model_comparison_fetch.h"

#include <gtest/gtest.h>

#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using Response = orvane::testing::LocalHttpServer::Response;

// Holds two hours for two models; the third one requested, ecmwf_ifs025, has no columns at all.
// The adjacent raw strings join into one JSON document.
const char* kAnswer =
    R"({"utc_offset_seconds":0,"hourly":{"time":["2026-06-15T21:00","2026-06-15T22:00"],)"
    R"("temperature_2m_gfs_seamless":[12,11],"cloud_cover_gfs_seamless":[10,20],)"
    R"("temperature_2m_icon_seamless":[12,11],"cloud_cover_icon_seamless":[50,60]}})";

class ModelComparisonFetchTest : public ::testing::Test {
 protected:
  // The server is a member and thus already exists here, so its base URL can be put into the
  // settings before anything is fetched.
  void SetUp() override {
    resetForecastRequestsForTesting();
    resetRangeForecastCacheForTesting();
    forecastServiceSettings() = ForecastServiceSettings{.hosts = forecastHostsAt(server.baseUrl())};
    server.route("GET", "/v1/forecast",
                 Response{.headers = {{"Content-Type", "application/json"}}, .body = kAnswer});
  }
  void TearDown() override {
    forecastServiceSettings() = ForecastServiceSettings{};
    resetForecastRequestsForTesting();
    resetRangeForecastCacheForTesting();
  }
  // Runs the asynchronous fetch to its end and returns the map by model name. The default window
  // matches the two hours in kAnswer, and the fixed coordinates let repeated calls hit the same
  // stored answer.
  std::map<std::string, PointForecast> fetch(bool force, DateTime first = DateTime::local(2026, 6, 15, 21),
                                             DateTime last = DateTime::local(2026, 6, 15, 22)) {
    return orvane::testing::runTask(fetchRangeModelForecasts(first, last, force, 47.4, 8.5));
  }
  // Replaces the answer for the same path; the request count carries on across the change.
  void answerWith(const char* body, int status = 200) {
    server.route("GET", "/v1/forecast",
                 Response{.status = status, .headers = {{"Content-Type", "application/json"}}, .body = body});
  }
  orvane::testing::LocalHttpServer server;
};

TEST_F(ModelComparisonFetchTest, AStoredAnswerIsReusedWholeUnlessRefreshing) {
  const auto first = fetch(false);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(server.requestCount("/v1/forecast"), 1u);
  // Reused twice: the stored answer is handed out, never used up.
  for (int i = 0; i < 2; ++i) {
    // The 60 is the second of the icon values [50,60], so the stored copy keeps every hour and
    // model.
    const auto again = fetch(false);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.at("icon_seamless").hours.at(1).cloudTotal, 60);
  }
  EXPECT_EQ(server.requestCount("/v1/forecast"), 1u);
  fetch(true);
  EXPECT_EQ(server.requestCount("/v1/forecast"), 2u);
}

TEST_F(ModelComparisonFetchTest, OneRequestUnderModelsAsksForTheDatesOfTheWindowsFirstAndLastHour) {
  // 22:00 to 02:00: the last whole hour is 01:00 of the next day.
  fetch(false, DateTime::local(2026, 6, 15, 22), DateTime::local(2026, 6, 16, 1));
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string& query = server.requests()[0].query;
  EXPECT_NE(query.find("&models=gfs_seamless,icon_seamless,ecmwf_ifs025&start_date=2026-06-15&end_date=2026-06-16"
                       "&timezone=auto"),
            std::string::npos)
      << query;
  // Must stop the test if the log is empty, since back() on an empty container is undefined.
  ASSERT_FALSE(forecastRequestLog().entries().empty());
  EXPECT_EQ(forecastRequestLog().entries().back().endpoint, "models");
}

TEST_F(ModelComparisonFetchTest, APartialAnswerGivesOnlyTheModelsWithValuesAndAnEmptyOneIsKeptToo) {
  // The icon and ecmwf columns are present but hold only null, which leaves both models out of the
  // result.
  answerWith(R"({"hourly":{"time":["2026-06-15T21:00"],"temperature_2m_gfs_seamless":[12],)"
             R"("cloud_cover_gfs_seamless":[30],"temperature_2m_icon_seamless":[null],)"
             R"("temperature_2m_ecmwf_ifs025":[null]}})");
  const auto partial = fetch(false);
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial.at("gfs_seamless").hours.at(0).cloudTotal, 30);
  // No model covers the place: an empty map, reused like any other answer.
  answerWith(R"({"hourly":{"time":["2026-06-15T21:00"]}})");
  // Forced, because the partial answer is stored for this window and would be returned otherwise.
  // The empty map then takes its place, and the unforced call after it sends nothing.
  EXPECT_TRUE(fetch(true).empty());
  EXPECT_TRUE(fetch(false).empty());
  EXPECT_EQ(server.requestCount("/v1/forecast"), 2u);
}

TEST_F(ModelComparisonFetchTest, AFailedRequestThrowsAndUnderTheQuotaBlockOnlyAStoredAnswerIsServed) {
  const DateTime otherDay = DateTime::local(2026, 6, 20, 21);
  answerWith(R"({"error":true,"reason":"down"})", 500);
  // Another day keeps this failure apart from the default window fetched next.
  EXPECT_ANY_THROW(fetch(false, otherDay, otherDay));
  server.route("GET", "/v1/forecast", Response{.headers = {{"Content-Type", "application/json"}}, .body = kAnswer});
  ASSERT_EQ(fetch(false).size(), 2u);
  blockForecastQuotaUntilNextUtcDay();
  EXPECT_EQ(fetch(false).size(), 2u);  // stored within 30 minutes: no request to refuse
  // Caught by hand to read the error's kind; an exception of another type would leave the block
  // and fail the test.
  try {
    fetch(true);
    ADD_FAILURE() << "sent under the quota block";
  } catch (const ForecastServiceError& error) {
    EXPECT_EQ(error.kind(), ForecastServiceError::Kind::quota);
  }
  // One failed request and one good one. The refused refresh never reached the server and appears
  // only in the blocked count, which the reused answer does not raise.
  EXPECT_EQ(server.requestCount("/v1/forecast"), 2u);
  EXPECT_EQ(forecastRequestLog().blockedCount(), 1);
}

}  // namespace
}  // namespace orvane::weather
