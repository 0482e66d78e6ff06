#include "weather/sun_imagery/flare_forecast_source.h"

#include <gtest/gtest.h>

#include <optional>

#include "sun_data_test_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/sun_imagery/core/flare_forecast_fixture.h"

namespace orvane::weather {
namespace {

using common::FetchOutcome;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

constexpr const char* kPath = "/swpc/text/3-day-forecast.txt";

class FlareForecastSourceTest : public ::testing::Test {
 protected:
  std::optional<testing::SunDataTestServer> server_{std::in_place};
};

TEST_F(FlareForecastSourceTest, TheBlackoutTableAndTheStoredTextWhenTheServiceStops) {
  server_->route(kPath, Response{.headers = {{"Content-Type", "text/plain"}}, .body = fixtures::kThreeDayForecast});
  const auto forecast = runTask(fetchFlareForecast());
  ASSERT_TRUE(forecast.value) << forecast.outcome.value();
  ASSERT_EQ(forecast.value->size(), 3u);
  EXPECT_EQ(forecast.value->at(0).r1r2Percent, 75);
  EXPECT_EQ(forecast.value->at(2).r3Percent, 20);
  ASSERT_TRUE(forecast.value->at(0).date);
  EXPECT_EQ(forecast.value->at(0).date->month(), 5);
  EXPECT_EQ(forecast.value->at(0).date->day(), 11);
  EXPECT_FALSE(forecast.fromCache);

  server_.reset();
  const auto stored = runTask(fetchFlareForecast());
  ASSERT_TRUE(stored.value) << stored.outcome.value();
  EXPECT_TRUE(stored.fromCache);
  EXPECT_EQ(stored.value, forecast.value);
  ASSERT_TRUE(stored.fetchedAt);
  EXPECT_EQ(stored.fetchedAt->millisecondsSinceEpoch(), forecast.fetchedAt->millisecondsSinceEpoch());
}

TEST_F(FlareForecastSourceTest, FailuresAreNeverFromTheCache) {
  const struct {
    Response answer;
    FetchOutcome outcome;
  } cases[] = {
      {Response{.status = 404}, FetchOutcome::notFound},
      {Response{.status = 503}, FetchOutcome::server},
      {Response{.status = 403}, FetchOutcome::server},
      {Response{.body = ":Product: 3-Day Forecast\nR1-R2 10% 10% 10%\n"}, FetchOutcome::badData},
  };
  for (const auto& c : cases) {
    server_.emplace();
    server_->route(kPath, c.answer);
    const auto forecast = runTask(fetchFlareForecast());
    EXPECT_EQ(forecast.outcome, c.outcome) << c.answer.status;
    EXPECT_FALSE(forecast.value);
    EXPECT_FALSE(forecast.fromCache);
  }
  server_.reset();
  platform::Preferences::instance().setString(kSwpcBaseUrlKey, "http://127.0.0.1:9");
  orvane::testing::LogCapture log;
  EXPECT_EQ(runTask(fetchFlareForecast()).outcome, FetchOutcome::unreachable);
  EXPECT_TRUE(log.contains("flare forecast fetch failed: "));
}

}  // namespace
}  // namespace orvane::weather
