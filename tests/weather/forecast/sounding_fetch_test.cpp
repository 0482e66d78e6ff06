#include "weather/forecast/sounding_fetch.h"

#include <gtest/gtest.h>

#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using testing::LocalHttpServer;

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
    server.route("GET", "/v1/forecast", [](const testing::RecordedRequest&) {
      return LocalHttpServer::Response{.status = 200,
                                       .headers = {{"Content-Type", "application/json"}},
                                       .body = kSoundingBody};
    });
    const std::string base = server.baseUrl();
    forecastServiceSettings() = ForecastServiceSettings{.hosts = {base, base, base, base, base, base, base, base}};
    setForecastClockForTesting([this] { return now; });
  }
  void TearDown() override {
    setForecastClockForTesting(nullptr);
    forecastServiceSettings() = ForecastServiceSettings{};
    resetSoundingCacheForTesting();
    resetForecastRequestsForTesting();
  }
  PressureLevelSounding fetch(int day, bool force = false) {
    return testing::runTask(fetchSounding(DateTime::local(2024, 6, day, 12), force, 47, 8));
  }

  LocalHttpServer server;
  DateTime now = DateTime::utc(2024, 6, 1, 12);
};

TEST_F(SoundingFetchTest, ReadsTheDayAndLogsItUnderSounding) {
  const PressureLevelSounding sounding = fetch(1);
  ASSERT_EQ(sounding.times.size(), 2u);
  ASSERT_EQ(sounding.levels[0].size(), 2u);
  EXPECT_DOUBLE_EQ(sounding.levels[0][1].pressure, 850);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].query.find("start_date=2024-06-01&end_date=2024-06-01"), std::string::npos);
  ASSERT_EQ(forecastRequestLog().entries().size(), 1u);
  EXPECT_EQ(forecastRequestLog().entries()[0].endpoint, "sounding");
  EXPECT_TRUE(forecastRequestLog().entries()[0].ok);
}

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
  for (int day = 1; day <= 5; ++day) fetch(day);
  EXPECT_EQ(server.requests().size(), 5u);
  fetch(5);
  fetch(2);
  EXPECT_EQ(server.requests().size(), 5u) << "days 2 to 5 are kept";
  fetch(1);
  EXPECT_EQ(server.requests().size(), 6u) << "day 1 went when day 5 came";
}

TEST_F(SoundingFetchTest, TheQuotaBlockSendsNothing) {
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

}  // namespace
}  // namespace orvane::weather
