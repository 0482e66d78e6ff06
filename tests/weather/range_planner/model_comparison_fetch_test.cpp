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

const char* kAnswer =
    R"({"utc_offset_seconds":0,"hourly":{"time":["2026-06-15T21:00","2026-06-15T22:00"],)"
    R"("temperature_2m_gfs_seamless":[12,11],"cloud_cover_gfs_seamless":[10,20],)"
    R"("temperature_2m_icon_seamless":[12,11],"cloud_cover_icon_seamless":[50,60]}})";

class ModelComparisonFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForecastRequestsForTesting();
    resetModelComparisonCacheForTesting();
    forecastServiceSettings() = ForecastServiceSettings{.hosts = forecastHostsAt(server.baseUrl())};
    server.route("GET", "/v1/forecast",
                 Response{.headers = {{"Content-Type", "application/json"}}, .body = kAnswer});
  }
  void TearDown() override {
    forecastServiceSettings() = ForecastServiceSettings{};
    resetForecastRequestsForTesting();
    resetModelComparisonCacheForTesting();
  }
  std::map<std::string, PointForecast> fetch(bool refresh) {
    return orvane::testing::runTask(
        fetchModelComparison(DateTime::local(2026, 6, 15), DateTime::local(2026, 6, 15), refresh, 47.4, 8.5));
  }
  orvane::testing::LocalHttpServer server;
};

TEST_F(ModelComparisonFetchTest, AStoredAnswerIsReusedWholeUnlessRefreshing) {
  const auto first = fetch(false);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(server.requestCount("/v1/forecast"), 1u);
  // Reused twice: the stored answer is handed out, never used up.
  for (int i = 0; i < 2; ++i) {
    const auto again = fetch(false);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.at("icon_seamless").hours.at(1).cloudTotal, 60);
  }
  EXPECT_EQ(server.requestCount("/v1/forecast"), 1u);
  fetch(true);
  EXPECT_EQ(server.requestCount("/v1/forecast"), 2u);
}

TEST_F(ModelComparisonFetchTest, AnAnswerItCannotReadFailsAsBadData) {
  server.route("GET", "/v1/forecast",
               Response{.headers = {{"Content-Type", "application/json"}}, .body = R"({"hourly":{}})"});
  EXPECT_THROW(fetch(false), ForecastAnswerError);
}

}  // namespace
}  // namespace orvane::weather
