/*
 * Checks the atmosphere estimate planning receives through its hook port once weather is connected
 * to it, using a forecast served over local HTTP. The fixture resets the weather service, points
 * it at the server and then makes the connection; the tests call the hook with a time and compare
 * the result with the served hours. Port and preferences are process-wide, so teardown clears
 * them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "planning/eclipse_planner/ports.h"
#include "platform/core/preferences.h"
#include "root/startup/weather_to_planning.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/point_forecast_service.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;

constexpr std::int64_t kMinute = 60'000;

// Stays on 1 June 2024, the day of the two served hours, so test times differ from them by clock
// time alone.
std::int64_t utcMs(int hour, int minute) { return base::DateTime::utc(2024, 6, 1, hour, minute).millisecondsSinceEpoch(); }

// The exposure table's sky from the point forecast of the local server.
class EclipseForecastAtmosphereInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
    platform::Preferences::instance().setString(weather::kForecastBaseUrlKey, server.baseUrl() + "/");
    // Two hours; the second has haze and heavy low and middle cloud.
    server.route("GET", "/v1/forecast",
                 {.headers = {{"Content-Type", "application/json"}},
                  .body = R"({"utc_offset_seconds":0,"hourly":{"time":["2024-06-01T00:00","2024-06-01T01:00"],)"
                          R"("temperature_2m":[14,13],"relative_humidity_2m":[50,90],"visibility":[40000,10000],"cloud_cover":[0,80],)"
                          R"("cloud_cover_low":[0,40],"cloud_cover_mid":[0,30],"cloud_cover_high":[0,50]},)"
                          R"("daily":{"time":["2024-06-01"],"weather_code":[0]}})"});
    connectWeatherToPlanning();
  }
  void TearDown() override {
    planning::eclipseForecastHooksPort.clear();
    platform::Preferences::instance().remove(weather::kForecastBaseUrlKey);
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
  }
  std::optional<planning::AtmosphereEstimate> at(std::int64_t timeMs) {
    const auto& fetch = planning::eclipseForecastHooksPort.get().fetchAtmosphereEstimate;
    EXPECT_TRUE(fetch);
    return orvane::testing::runTask(fetch(timeMs, 47.5, 8.25));
  }
  LocalHttpServer server;
};

TEST_F(EclipseForecastAtmosphereInstallTest, TheLaterOfTwoEquallyNearHoursGivesTheSky) {
  const auto estimate = at(utcMs(0, 30));
  ASSERT_TRUE(estimate);
  // 3 / 10 km + 0.12 + half the humidity term; 2 × 0.5 + 7 × 0.4 + 4 × 0.3.
  EXPECT_NEAR(estimate->extinctionCoefficient, 0.3 + 0.12 + 0.05, 1e-9);
  // High cloud 50 % gives 2 × 0.5 = 1.0, low 40 % gives 2.8 and middle 30 % gives 1.2; the total
  // cover of 80 % has no part in the sum.
  EXPECT_NEAR(estimate->cloudDimmingEv, 5.0, 1e-9);
  EXPECT_TRUE(estimate->heavyCloud);
  EXPECT_GE(server.requestCount("/v1/forecast"), 1u);
  // Nearer the first hour: its clear sky.
  const auto clear = at(utcMs(0, 10));
  ASSERT_TRUE(clear);
  // 40000 m is 40 km, so 0.075 + 0.12 = 0.195; this hour's 50 % humidity adds nothing.
  EXPECT_NEAR(clear->extinctionCoefficient, 3.0 / 40 + 0.12, 1e-9);
  EXPECT_EQ(clear->cloudDimmingEv, 0);
  EXPECT_FALSE(clear->heavyCloud);
}

TEST_F(EclipseForecastAtmosphereInstallTest, NoHourWithinThreeHoursGivesNone) {
  EXPECT_TRUE(at(utcMs(4, 0)));  // exactly 3 h after the last hour
  EXPECT_FALSE(at(utcMs(4, 0) + kMinute));
}

TEST_F(EclipseForecastAtmosphereInstallTest, AFailingForecastGivesNone) {
  // Replaces the good answer before this test's first fetch. The same time yields an estimate in
  // the first test, so the empty result comes from the 503.
  server.route("GET", "/v1/forecast", {.status = 503, .body = "down"});
  EXPECT_FALSE(at(utcMs(0, 30)));
}

}  // namespace
}  // namespace orvane::root
