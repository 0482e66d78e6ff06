/*
 * Runs the daily weather fetch end to end against a local server that plays the forecast, archive
 * and historical services. The fixture points the three base URL preferences at that server, each
 * test registers handlers with serve(), and runTask drives the coroutine to its result. Handlers
 * that matter for order log their query in asked_, so a test can check both which services were
 * asked and in what sequence. Failures are looked at from two sides: as empty cells from
 * dailyWeatherCells and as error details from fetchDailyWeather.
 */
#include "weather/daily/daily_weather_source.h"

#include <gtest/gtest.h>

#include <QUuid>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using orvane::testing::RecordedRequest;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

// The three Open-Meteo services on the local server, each under its own
// prefix (the card cache outlives test processes).
class DailyWeatherSourceTest : public ::testing::Test {
 protected:
  using LocalHttpServer = orvane::testing::LocalHttpServer;
  DailyWeatherSourceTest() : id_(QUuid::createUuid().toString(QUuid::Id128).toStdString()) {
    auto& preferences = platform::Preferences::instance();
    // The preferences are process-wide, so each test overwrites all three keys. The fresh id in
    // every URL keeps an answer cached by another test or an earlier run from matching, which
    // would leave the handlers unasked and the request counts short.
    preferences.setString(kOpenMeteoForecastBaseUrlKey, server_.url("/f" + id_));
    preferences.setString(kOpenMeteoArchiveBaseUrlKey, server_.url("/a" + id_));
    // The trailing slash is deliberate: the handlers are registered under a path with a single
    // slash, so the historical requests arrive only if the base URL and path are joined without
    // doubling it.
    preferences.setString(kOpenMeteoHistoricalBaseUrlKey, server_.url("/h" + id_) + "/");
  }
  void serve(const char* service, const char* path, LocalHttpServer::Handler handler) {
    server_.route("GET", std::string(service) + id_ + path, std::move(handler));
  }

  const base::DateTime reference_ = base::DateTime::local(2026, 12, 16, 12);
  LocalHttpServer server_;
  std::string id_;
  std::vector<std::string> asked_;
};

TEST_F(DailyWeatherSourceTest, ForecastThenHistoricalForecastMerged) {
  serve("/f", "/v1/forecast", [&](const RecordedRequest& request) {
    asked_.push_back("forecast?" + request.query);
    return Response{.body = R"({"daily": {"time": ["2026-10-30", "2026-10-31", "2026-12-16"],
        "weather_code": [null, 2, 61], "cloud_cover_mean": [null, 40, 90], "temperature_2m_max": [9, 10, 3]}})"};
  });
  serve("/h", "/v1/forecast", [&](const RecordedRequest& request) {
    asked_.push_back("historical?" + request.query);
    return Response{.body = R"({"daily": {"time": ["2026-10-17", "2026-10-30", "2026-10-31"],
        "weather_code": [1, 3, 80], "cloud_cover_mean": [5, 70, 100]}})"};
  });
  const DailyWeatherCells cells = runTask(dailyWeatherCells({2026, 10, 17}, {2026, 12, 17}, reference_, 46.5, 7.25));
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_TRUE(asked_[0].starts_with("forecast?latitude=46.500&longitude=7.250&daily=")) << asked_[0];
  EXPECT_TRUE(asked_[1].ends_with("&start_date=2026-10-17&end_date=2026-10-31&timezone=auto")) << asked_[1];
  // One cell per day of the span, answered or not: 15 days of October, 30 of November and 17 of
  // December make 62. Keys are the date as a number, year * 10000 + month * 100 + day.
  EXPECT_EQ(cells.size(), 62u);
  EXPECT_EQ(cells.at(20261017)->weatherCode, 1);
  EXPECT_EQ(cells.at(20261030)->weatherCode, 3) << "the forecast's day had neither code nor cloud cover";
  EXPECT_EQ(cells.at(20261031)->weatherCode, 2) << "the forecast's values win";
  EXPECT_TRUE(cells.at(20261216)->isForecast);
  EXPECT_FALSE(cells.at(20261031)->isForecast);
  // Neither answer lists 1 November, yet its key exists and holds no record, so at() does not
  // throw.
  EXPECT_EQ(cells.at(20261101), std::nullopt);
}

TEST_F(DailyWeatherSourceTest, OldSpansAskTheArchiveAndFailuresLeaveDaysEmpty) {
  serve("/a", "/v1/archive", [&](const RecordedRequest& request) {
    asked_.push_back("archive?" + request.query);
    return Response{.body = R"({"daily": {"time": ["2021-12-31", "2022-01-01"], "weather_code": [71, 73]}})"};
  });
  const DailyWeatherCells old = runTask(dailyWeatherCells({2021, 12, 31}, {2022, 1, 2}, reference_, 46.5, 7.25));
  ASSERT_EQ(asked_.size(), 1u) << "no forecast request for days that old";
  EXPECT_EQ(old.at(20220101)->weatherCode, 73);
  EXPECT_EQ(old.at(20220102), std::nullopt);

  // A failed forecast request does not keep the historical request from running.
  serve("/f", "/v1/forecast", [&](const RecordedRequest&) { return Response{.status = 500}; });
  serve("/h", "/v1/forecast", [&](const RecordedRequest&) { return Response{.body = "[1, 2]"}; });
  // These days lie 55 to 57 days back, old enough for the historical service and recent enough for
  // the forecast, so both are asked. One answers with status 500, the other with valid JSON that
  // is a list, and neither yields a day.
  const DailyWeatherCells failed = runTask(dailyWeatherCells({2026, 10, 20}, {2026, 10, 22}, reference_, 1, 2));
  EXPECT_EQ(server_.requestCount("/f" + id_ + "/v1/forecast"), 1u);
  EXPECT_EQ(server_.requestCount("/h" + id_ + "/v1/forecast"), 1u);
  ASSERT_EQ(failed.size(), 3u);
  for (const auto& [key, record] : failed) EXPECT_EQ(record, std::nullopt) << key;

  EXPECT_TRUE(runTask(dailyWeatherCells({2026, 10, 22}, {2026, 10, 20}, reference_, 1, 2)).empty());
  // One archive, one forecast and one historical request so far; a retry after the status 500
  // would also raise this count.
  EXPECT_EQ(server_.requests().size(), 3u) << "an empty span asks nothing";
}

TEST_F(DailyWeatherSourceTest, FailedRequestsSayWhy) {
  using common::SourceErrorKind;
  serve("/f", "/v1/forecast", [&](const RecordedRequest&) { return Response{.status = 500}; });
  serve("/h", "/v1/forecast", [&](const RecordedRequest&) { return Response{.body = "<html>maintenance</html>"}; });
  const DailyWeatherFetch fetched = runTask(fetchDailyWeather({2026, 10, 20}, {2026, 10, 22}, reference_, 1, 2));
  EXPECT_TRUE(fetched.days.empty());
  ASSERT_EQ(fetched.failures.size(), 2u);
  // Failures come in request order, forecast first.
  EXPECT_EQ(fetched.failures[0].kind, SourceErrorKind::httpStatus);
  EXPECT_EQ(fetched.failures[0].status, 500);
  // The source names the URL up to its path, without the query and so without the coordinates.
  EXPECT_EQ(fetched.failures[0].source, "Open-Meteo (" + server_.url("/f" + id_ + "/v1/forecast") + ")");
  EXPECT_EQ(fetched.failures[0].messageKey(), "sun_err_server");
  EXPECT_EQ(fetched.failures[1].kind, SourceErrorKind::badReply);
  EXPECT_EQ(fetched.failures[1].source, "Open-Meteo (" + server_.url("/h" + id_ + "/v1/forecast") + ")");

  serve("/a", "/v1/archive", [&](const RecordedRequest&) { return Response{.body = "[1, 2]"}; });
  const auto list = runTask(fetchWeatherJson(server_.url("/a" + id_ + "/v1/archive?latitude=1")));
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().kind, SourceErrorKind::badReply);
  EXPECT_EQ(list.error().detail, "the answer is no JSON map");
  serve("/a", "/v1/archive", [&](const RecordedRequest&) { return Response{.body = R"({"daily": {}})"}; });
  // Only the outermost value has to be a map; an empty "daily" still counts as a good answer. The
  // new handler takes over the path, and latitude=2 makes the URL differ from the request before.
  EXPECT_TRUE(runTask(fetchWeatherJson(server_.url("/a" + id_ + "/v1/archive?latitude=2"))).ok());
}

}  // namespace
}  // namespace orvane::weather
