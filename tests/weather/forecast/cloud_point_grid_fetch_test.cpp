/*
 * Checks fetchCloudPointGrid() against a local HTTP server that serves prepared answers of 169
 * points. Values rise with the hour, so a result shows which hour it was cut from. The tests
 * follow an answer from the request through its 30 minutes of reuse to the request log, and tell a
 * plain failure, which gives no grid, from a quota refusal, which throws. Kept answers, log, clock
 * and the base URL preference outlive a single test, so the fixture clears them on both sides.
 */
#include "weather/forecast/cloud_point_grid_fetch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// `points` points whose hours run from 2026-12-30 00:00 UTC on, each value
// growing by one step an hour.
std::string pointsAnswer(std::size_t points, int hours = 2) {
  nlohmann::json times = nlohmann::json::array();
  for (int h = 0; h < hours; ++h) {
    // Two dates are covered, so `hours` may go up to 48. Hour 30 becomes "2026-12-31T06:00".
    times.push_back(std::string(h < 24 ? "2026-12-30T" : "2026-12-31T") + (h % 24 < 10 ? "0" : "") +
                    std::to_string(h % 24) + ":00");
  }
  // One value for each entry of `times`: the high cover starts at 50 and gains 1 an hour, so it
  // reads 51 at 01:00 and 80 at hour 30.
  const auto series = [hours](double first, double step) {
    nlohmann::json values = nlohmann::json::array();
    for (int h = 0; h < hours; ++h) values.push_back(first + step * h);
    return values;
  };
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t p = 0; p < points; ++p) {
    list.push_back({{"elevation", 500},
                    {"hourly",
                     {{"time", times},
                      {"cloud_cover_low", series(10, 1)},
                      {"cloud_cover_mid", series(30, 1)},
                      {"cloud_cover_high", series(50, 1)},
                      {"geopotential_height_850hPa", series(1500, 10)},
                      {"geopotential_height_600hPa", series(4200, 10)},
                      {"geopotential_height_300hPa", series(9100, 10)}}}});
  }
  return list.dump();
}

testing::LocalHttpServer::Response json(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

class CloudPointGridFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForecastRequestsForTesting();
    resetCloudPointGridsForTesting();
    setForecastClockForTesting([this] { return now; });
    // Sends the forecast requests to the local server. The preference lasts beyond the fixture, so
    // TearDown removes it again.
    platform::Preferences::instance().setString(kForecastBaseUrlKey, server.baseUrl());
  }
  void TearDown() override {
    platform::Preferences::instance().remove(kForecastBaseUrlKey);
    setForecastClockForTesting(nullptr);
    resetCloudPointGridsForTesting();
    resetForecastRequestsForTesting();
  }
  // The default time of 01:20 lies within an hour on purpose, so the tests also see the time cut
  // down to 01:00. The place stays fixed, leaving model and time as what varies between requests.
  std::optional<common::GfsGridRequest> fetch(const std::string& model = "icon_seamless",
                                              DateTime time = DateTime::utc(2026, 12, 30, 1, 20)) {
    return testing::runTask(fetchCloudPointGrid(model, time, 46.5, 8));
  }
  const ForecastRequestEntry& lastEntry() const { return forecastRequestLog().entries().back(); }

  testing::LocalHttpServer server;
  DateTime now = DateTime::utc(2026, 12, 30, 1);
};

TEST_F(CloudPointGridFetchTest, TheGridOfTheHourIsCutFromOneRequestKeptForThirtyMinutes) {
  server.route("GET", "/v1/forecast", json(pointsAnswer(169)));
  const auto grid = fetch();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->validTime, DateTime::utc(2026, 12, 30, 1));  // the answer's second hour
  EXPECT_EQ(grid->source, "ICON");
  // Index 2 is the high layer: 50 at the first hour plus one step gives 51.
  EXPECT_EQ(grid->cloudCover[2][100], 51);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].query.find("&start_date=2026-12-30&end_date=2026-12-31"), std::string::npos);
  EXPECT_EQ(lastEntry().endpoint, "dome");
  EXPECT_TRUE(lastEntry().ok);
  EXPECT_EQ(lastEntry().detail, "HTTP 200 · 169 pts");
  now = now.add(base::Duration::minutes(29));
  EXPECT_TRUE(fetch());
  EXPECT_EQ(server.requests().size(), 1u);
  // 29 + 2 = 31 minutes since the answer came, past the limit, so the same question is sent again.
  now = now.add(base::Duration::minutes(2));
  EXPECT_TRUE(fetch());
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(CloudPointGridFetchTest, TheDayBeforesAnswerServesTheNextDate) {
  server.route("GET", "/v1/forecast", json(pointsAnswer(169, 48)));
  ASSERT_TRUE(fetch());
  // 30 hours after the answer's first hour, on the next UTC date.
  const auto grid = fetch("icon_seamless", DateTime::utc(2026, 12, 31, 6, 10));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->validTime, DateTime::utc(2026, 12, 31, 6));
  EXPECT_EQ(grid->cloudCover[2][0], 50 + 30);
  EXPECT_EQ(server.requests().size(), 1u);
  // Past the answer's hours the date's own request is asked.
  server.route("GET", "/v1/forecast", json(pointsAnswer(169, 2)));
  // The kept hours end on 31 December at 23:00, so a request for 1 January goes out. The server
  // still answers with hours of 30 December, none of which fits, and no grid results.
  EXPECT_FALSE(fetch("icon_seamless", DateTime::utc(2027, 1, 1, 3)));
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_NE(server.requests()[1].query.find("&start_date=2027-01-01&end_date=2027-01-02"), std::string::npos);
  EXPECT_FALSE(fetch("icon_seamless", DateTime::utc(2026, 12, 29, 23))) << "before the first hour";
}

TEST_F(CloudPointGridFetchTest, AnswersThatAreNoGridGiveNoneAndAreLogged) {
  // The cases are a wrong number of points, an error that is not about the quota, a good body
  // under a bad status, and a body that is no JSON. The status wins over the body: the 502 carries
  // all 169 points and still gives nothing.
  const struct {
    testing::LocalHttpServer::Response answer;
    bool ok;
    std::string detail;
  } cases[] = {
      {json(pointsAnswer(168)), false, "168 pts (expected 169)"},
      {json(R"({"error":true,"reason":"Bad Model"})"), false, "error: Bad Model"},
      {json(pointsAnswer(169), 502), false, "HTTP 502"},
      {json("not json"), false, "HTTP 200"},
  };
  for (const auto& c : cases) {
    // Drops what is kept, so that each case has to go to the server.
    resetCloudPointGridsForTesting();
    server.route("GET", "/v1/forecast", c.answer);
    EXPECT_FALSE(fetch()) << c.detail;
    EXPECT_EQ(lastEntry().ok, c.ok) << c.detail;
    EXPECT_EQ(lastEntry().detail, c.detail);
  }
  EXPECT_FALSE(fetch("google_weathernext2_ensemble_mean"));
  // One request for each case and none for the ensemble mean, which is refused before sending.
  EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST_F(CloudPointGridFetchTest, AQuotaAnswerBlocksTheDomeUntilTheNextUtcDay) {
  // The upper-case "LIMIT" shows that the reason is recognised whatever its case.
  server.route("GET", "/v1/forecast", json(R"({"error":true,"reason":"Daily API request LIMIT exceeded"})"));
  // True only for a ForecastServiceError of the quota kind. A normal return, with or without a
  // grid, counts as false.
  const auto throwsQuota = [this](const std::string& model) {
    try {
      fetch(model);
    } catch (const ForecastServiceError& error) {
      return error.kind() == ForecastServiceError::Kind::quota;
    }
    return false;
  };
  EXPECT_TRUE(throwsQuota("icon_seamless"));
  EXPECT_EQ(lastEntry().detail, "quota limit");
  // Another model is refused as well, so the block holds for the service and not for one model.
  // Only this second call adds to the blocked count; the first was sent and answered.
  EXPECT_TRUE(throwsQuota("gfs_seamless"));
  EXPECT_EQ(server.requests().size(), 1u) << "the block refuses before sending";
  EXPECT_EQ(forecastRequestLog().blockedCount(), 1);
  // Exactly midnight UTC: the block has ended at the first instant of the new day, not after it.
  now = DateTime::utc(2026, 12, 31);
  server.route("GET", "/v1/forecast", json(pointsAnswer(169)));
  EXPECT_TRUE(fetch());
  EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
}  // namespace orvane::weather
