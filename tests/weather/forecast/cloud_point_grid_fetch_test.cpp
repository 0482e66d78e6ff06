#include "weather/forecast/cloud_point_grid_fetch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

using base::DateTime;

std::string pointsAnswer(std::size_t points) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t p = 0; p < points; ++p) {
    list.push_back({{"elevation", 500},
                    {"hourly",
                     {{"time", {"2026-12-30T00:00", "2026-12-30T01:00"}},
                      {"cloud_cover_low", {10, 20}},
                      {"cloud_cover_mid", {30, 40}},
                      {"cloud_cover_high", {50, 60}},
                      {"geopotential_height_850hPa", {1500, 1510}},
                      {"geopotential_height_600hPa", {4200, 4210}},
                      {"geopotential_height_300hPa", {9100, 9110}}}}});
  }
  return list.dump();
}

class CloudPointGridFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForecastRequestsForTesting();
    resetCloudPointGridsForTesting();
    setForecastClockForTesting([this] { return now; });
    platform::Preferences::instance().setString(kForecastBaseUrlKey, server.baseUrl());
  }
  void TearDown() override {
    platform::Preferences::instance().remove(kForecastBaseUrlKey);
    setForecastClockForTesting(nullptr);
    resetCloudPointGridsForTesting();
    resetForecastRequestsForTesting();
  }
  std::optional<common::GfsGridRequest> fetch(const std::string& model = "icon_seamless") {
    return testing::runTask(fetchCloudPointGrid(model, DateTime::utc(2026, 12, 30, 1, 20), 46.5, 8));
  }

  testing::LocalHttpServer server;
  DateTime now = DateTime::utc(2026, 12, 30, 1);
};

TEST_F(CloudPointGridFetchTest, TheGridOfTheHourIsCutFromOneRequestKeptForThirtyMinutes) {
  server.route("GET", "/v1/forecast", {.headers = {{"Content-Type", "application/json"}}, .body = pointsAnswer(169)});
  const auto grid = fetch();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->validTime, DateTime::utc(2026, 12, 30, 1));  // the answer's second hour
  EXPECT_EQ(grid->source, "ICON");
  EXPECT_EQ(grid->cloudCover[2][100], 60);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].query.find("&start_date=2026-12-29&end_date=2026-12-30"), std::string::npos);
  EXPECT_EQ(forecastRequestLog().entries().back().endpoint, "dome");
  now = now.add(base::Duration::minutes(29));
  EXPECT_TRUE(fetch());
  EXPECT_EQ(server.requests().size(), 1u);
  now = now.add(base::Duration::minutes(2));
  EXPECT_TRUE(fetch());
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(CloudPointGridFetchTest, NoGridForAShortAnswerTheEnsembleMeanOrUnderTheQuotaBlock) {
  server.route("GET", "/v1/forecast", {.headers = {{"Content-Type", "application/json"}}, .body = pointsAnswer(168)});
  testing::LogCapture logs;
  EXPECT_FALSE(fetch());
  EXPECT_TRUE(logs.contains("[weather] dome point grid: the answer holds 168 points of 169"));
  EXPECT_FALSE(fetch("google_weathernext2_ensemble_mean"));
  EXPECT_EQ(server.requests().size(), 1u);
  blockForecastQuotaUntilNextUtcDay();
  EXPECT_FALSE(fetch("gfs_seamless"));
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(forecastRequestLog().blockedCount(), 1);
}

}  // namespace
}  // namespace orvane::weather
