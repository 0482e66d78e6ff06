/*
 * Exercises CloudLevelFetcher: how it cuts cells into batches, reuses recent series, shares equal
 * batches in flight and turns failures into a status. The earlier tests hand it a stub that
 * records each batch and answers from fixture fields; the last two build it without one, so its
 * requests travel over HTTP to a local server whose answers are made from the query. Clock,
 * request log, quota block and service settings live outside the fixture, so they are reset or
 * restored around the tests. Changing `now`, `failure`, `withoutIndex` or `gate` between fetches
 * steers what the next fetch meets.
 */
#include "weather/forecast/cloud_level_fetcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Cells of one row with column indexes 0 to count - 1 on a 0.25 degree grid. Index times step
// gives the coordinate, so cellsOf(2, 4) stands at latitude 1.0000 and longitudes 0.0000 and
// 0.2500. Calls with the same row overlap, which the cache tests use; a fresh row forces new
// requests.
std::vector<CloudCellKey> cellsOf(int count, int row = 0) {
  std::vector<CloudCellKey> cells;
  for (int i = 0; i < count; ++i) cells.push_back({row, i, 0.25});
  return cells;
}

class CloudLevelFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForecastRequestsForTesting();
    // The lambda reads the member on each call, so a test moves time simply by assigning to `now`.
    setForecastClockForTesting([this] { return now; });
  }
  void TearDown() override {
    // The installed clock holds `this`; it has to go before the fixture is destroyed, or a later
    // reading would use a dangling pointer.
    setForecastClockForTesting(nullptr);
    resetForecastRequestsForTesting();
  }

  // Answers every cell with a day and a half of hourly series, except the
  // cells listed in `without`; fails with `failure` when set.
  CloudLevelBatchFetch batchFetch() {
    // The request is recorded before the gate and before any failure, so `requests` also counts
    // batches that are still waiting or that end in an exception.
    return [this](CloudLevelBatchRequest request) -> QCoro::Task<std::vector<std::optional<CloudCellSeries>>> {
      requests.push_back(request);
      if (gate) co_await *gate;
      if (failure) std::rethrow_exception(failure);
      std::vector<std::optional<CloudCellSeries>> answer;
      for (const CloudCellKey& cell : request.cells) {
        // Compares the column index alone, so the cell is left out in whichever row it stands. The
        // nullopt keeps its place in the answer, since answers are matched to cells by position.
        if (cell.lngIndex == withoutIndex) {
          answer.push_back(std::nullopt);
          continue;
        }
        CloudCellSeries series;
        // 48 hourly times from 1 June 00:00 to 2 June 23:00 UTC, which cover `instant` at 18:00 on
        // the first day.
        for (int h = 0; h < 48; ++h) series.times.push_back(DateTime::utc(2024, 6, 1) + Duration::hours(h));
        answer.push_back(series);
      }
      co_return answer;
    };
  }

  DateTime now = DateTime::utc(2024, 6, 1, 12);
  DateTime instant = DateTime::utc(2024, 6, 1, 18);
  std::vector<CloudLevelBatchRequest> requests;
  std::exception_ptr failure;
  // cellsOf() numbers columns from 0, so -1 matches no cell and each one is answered.
  int withoutIndex = -1;
  // Empty means the stub answers at once. After emplace() a batch stays suspended until complete()
  // is called, which holds it in flight for as long as a test needs.
  std::optional<platform::Completer<void>> gate;
};

TEST_F(CloudLevelFetcherTest, BatchesOfOneHundredFiftyAndReuseUnderThirtyMinutes) {
  CloudLevelFetcher fetcher(batchFetch());
  // 310 cells make batches of 150, 150 and 10, hence three requests with 10 cells in the last.
  const auto cells = cellsOf(310);
  const CloudLevelCoverage first = testing::runTask(fetcher.fetch(cells, std::string("icon_seamless"), instant));
  EXPECT_EQ(first.status, CloudLevelFetchStatus::complete);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].cells.size(), 150u);
  EXPECT_EQ(requests[2].cells.size(), 10u);
  EXPECT_EQ(requests[0].utcDate, "2024-06-01");
  // One formatted coordinate with its comma takes 7 characters, so 14 show the first two cells:
  // same row, columns one 0.25 step apart.
  EXPECT_EQ(requests[0].latitudes.substr(0, 14), "0.0000,0.0000,");
  EXPECT_EQ(requests[0].longitudes.substr(0, 14), "0.0000,0.2500,");

  now = now + Duration::minutes(29);
  EXPECT_EQ(testing::runTask(fetcher.fetch(cells, std::string("icon_seamless"), instant)).status,
            CloudLevelFetchStatus::complete);
  EXPECT_EQ(fetcher.requestCount(), 3) << "every cell came from the cache";
  // 29 + 1 puts the series at exactly 30 minutes, so the limit itself already counts as expired.
  // The five cells fit one batch, which takes the count from 3 to 4.
  now = now + Duration::minutes(1);
  testing::runTask(fetcher.fetch(cellsOf(5), std::string("icon_seamless"), instant));
  EXPECT_EQ(fetcher.requestCount(), 4) << "30 minutes old is too old";
}

TEST_F(CloudLevelFetcherTest, OnlyMissingCellsAreAskedAndMissingAnswersMakeItPartial) {
  CloudLevelFetcher fetcher(batchFetch());
  // Puts columns 0 to 3 in the cache. The fetch of six cells below then asks for columns 4 and 5
  // only, and the stub leaves 5 without a series.
  testing::runTask(fetcher.fetch(cellsOf(4), std::string("m"), instant));
  withoutIndex = 5;
  const CloudLevelCoverage result = testing::runTask(fetcher.fetch(cellsOf(6), std::string("m"), instant));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].cells.size(), 2u);
  EXPECT_EQ(result.status, CloudLevelFetchStatus::partial);
  // The coverage is indexed like the cells passed to fetch(), cached and newly fetched ones alike,
  // not like the batch that was sent.
  EXPECT_FALSE(result.series[5]);
  EXPECT_TRUE(result.series[4]);
}

TEST_F(CloudLevelFetcherTest, EqualBatchesInFlightAreShared) {
  CloudLevelFetcher fetcher(batchFetch());
  gate.emplace();
  auto results = std::make_shared<std::vector<CloudLevelFetchStatus>>();
  // The captures live in this closure and not in the coroutine frame, so `start` has to stay in
  // scope until both coroutines have finished; the wait below sees to that.
  const auto start = [&fetcher, results, this]() -> QCoro::Task<> {
    results->push_back((co_await fetcher.fetch(cellsOf(3), std::string("m"), instant)).status);
  };
  // A QCoro task runs at once up to its first real suspension, so after these two calls both
  // fetches are already waiting at the gate, without the event loop having run.
  start();
  start();
  EXPECT_EQ(requests.size(), 1u);
  gate->complete();
  ASSERT_TRUE(testing::runLoopUntil([&] { return results->size() == 2; }));
  EXPECT_EQ(*results, (std::vector{CloudLevelFetchStatus::complete, CloudLevelFetchStatus::complete}));
  EXPECT_EQ(fetcher.requestCount(), 1);
}

TEST_F(CloudLevelFetcherTest, QuotaAndFailuresAreNoted) {
  CloudLevelFetcher fetcher(batchFetch());
  failure = std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "quota"));
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(2), std::string("m"), instant)).status,
            CloudLevelFetchStatus::quota);
  // The second fetch reaches the stub and ends as failed, not quota: a quota error thrown by a
  // batch does not by itself block the batches after it.
  failure = std::make_exception_ptr(std::runtime_error("connection refused"));
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(2), std::string("m"), instant)).status,
            CloudLevelFetchStatus::failed);
  failure = nullptr;
  // Stores columns 0 and 1, so the last fetch finds two of its four cells in the cache and sends a
  // batch for the other two. Quota then outranks partial in the status.
  testing::runTask(fetcher.fetch(cellsOf(2), std::string("m"), instant));
  failure = std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "quota"));
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(4), std::string("m"), instant)).status,
            CloudLevelFetchStatus::quota)
      << "some cells found, a batch met the quota";
}

TEST_F(CloudLevelFetcherTest, NothingIsSentUnderTheQuotaBlockOrForTheEnsembleMean) {
  CloudLevelFetcher fetcher(batchFetch());
  blockForecastQuotaUntilNextUtcDay();
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(2), std::string("m"), instant)).status,
            CloudLevelFetchStatus::quota);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(forecastRequestLog().blockedCount(), 1);
  // The block is still in force here, yet the status is failed and the blocked count stays at 1,
  // so the model is refused before the quota is looked at.
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(2), std::string("google_weathernext2_ensemble_mean"), instant))
                .status,
            CloudLevelFetchStatus::failed);
  EXPECT_EQ(forecastRequestLog().blockedCount(), 1) << "refused before any batch";
}

// Two days of hourly cloud levels for each cell the request names.
std::string cloudAnswer(const testing::RecordedRequest& request) {
  // Cuts the text between "name=" and the next '&', or the end of the query for the last
  // parameter. The name must be present. From "latitude=1.0000,1.0000&longitude=..." it takes
  // "1.0000,1.0000", whose one comma means two cells.
  const auto param = [&](const std::string& name) {
    const auto at = request.query.find(name + "=");
    const auto end = request.query.find('&', at);
    const auto from = at + name.size() + 1;
    return request.query.substr(from, end == std::string::npos ? std::string::npos : end - from);
  };
  const std::string latitudes = param("latitude");
  const auto cells = static_cast<std::size_t>(std::count(latitudes.begin(), latitudes.end(), ',')) + 1;
  nlohmann::json times = nlohmann::json::array();
  nlohmann::json cover = nlohmann::json::array();
  for (int h = 0; h < 48; ++h) {
    char text[24];
    // Hours past 23 roll into the second day: h = 30 gives day 1 + 30 / 24 = 2 and hour 6, so
    // "2024-06-02T06:00".
    std::snprintf(text, sizeof text, "2024-06-%02dT%02d:00", 1 + h / 24, h % 24);
    times.push_back(text);
    cover.push_back(h);
  }
  nlohmann::json answer = nlohmann::json::array();
  for (std::size_t i = 0; i < cells; ++i) {
    // The elevation carries the position of the cell, so a test can tell that series[1] came from
    // the second element: 400 + 1 = 401.
    answer.push_back({{"elevation", 400 + i},
                      {"hourly",
                       {{"time", times},
                        {"cloud_cover_low", cover},
                        {"cloud_cover_mid", cover},
                        {"cloud_cover_high", cover}}}});
  }
  // A single cell is answered with a bare object instead of a list of one, so the fetcher has to
  // accept both shapes.
  return (cells == 1 ? answer[0] : answer).dump();
}

TEST_F(CloudLevelFetcherTest, TheForecastEndpointAnswersTheBatchesAndTheLogNamesThem) {
  testing::LocalHttpServer server;
  forecastServiceSettings().hosts = forecastHostsAt(server.baseUrl());
  // Captured by reference, so setting it later changes the running server. While it is empty each
  // query is answered normally; afterwards a query containing it gets the quota error in the body.
  std::string quotaAfter;
  server.route("GET", "/v1/forecast", [&](const testing::RecordedRequest& request) {
    if (!quotaAfter.empty() && request.query.find(quotaAfter) != std::string::npos) {
      return testing::LocalHttpServer::Response{
          .headers = {{"Content-Type", "application/json"}},
          .body = R"({"error":true,"reason":"Daily API request limit exceeded"})"};
    }
    return testing::LocalHttpServer::Response{.headers = {{"Content-Type", "application/json"}},
                                              .body = cloudAnswer(request)};
  });
  CloudLevelFetcher fetcher;
  const CloudLevelCoverage two =
      testing::runTask(fetcher.fetch(cellsOf(2, 4), std::string("icon_seamless"), instant));
  EXPECT_EQ(two.status, CloudLevelFetchStatus::complete);
  ASSERT_EQ(two.series.size(), 2u);
  ASSERT_TRUE(two.series[1]);
  EXPECT_EQ(two.series[1]->elevation, 401);
  EXPECT_EQ(two.series[1]->times.size(), 48u);
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string& query = server.requests()[0].query;
  EXPECT_NE(query.find("latitude=1.0000,1.0000&longitude=0.0000,0.2500"), std::string::npos) << query;
  EXPECT_NE(query.find("&models=icon_seamless"), std::string::npos) << query;
  EXPECT_NE(query.find("geopotential_height_300hPa"), std::string::npos) << query;
  // `instant` falls on 1 June; the request spans that UTC date and the following one, which
  // matches the 48 hours in the answer.
  EXPECT_NE(query.find("start_date=2024-06-01&end_date=2024-06-02&timezone=UTC&cell_selection=nearest"),
            std::string::npos)
      << query;
  ASSERT_EQ(forecastRequestLog().entries().size(), 1u);
  EXPECT_EQ(forecastRequestLog().entries().back().endpoint, "cloudmap");
  EXPECT_TRUE(forecastRequestLog().entries().back().ok);

  // One cell comes back as one object.
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(1, 8), std::string("icon_seamless"), instant)).status,
            CloudLevelFetchStatus::complete);

  // A quota answer blocks the service and the fetch says so.
  quotaAfter = "latitude=3.0000";
  // Row 12 times 0.25 is latitude 3.0000, the text the server now refuses. The row has not been
  // fetched before, so the cache cannot answer in its place.
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(2, 12), std::string("icon_seamless"), instant)).status,
            CloudLevelFetchStatus::quota);
  EXPECT_TRUE(isForecastQuotaBlocked());
  forecastServiceSettings() = ForecastServiceSettings{};
}

// The log's newest detail for the cloud-map requests.
std::string lastCloudmapDetail() {
  // Takes the newest entry without looking at its endpoint, so it has to be called right after the
  // fetch of interest. An empty log gives an empty string.
  const auto& entries = forecastRequestLog().entries();
  return entries.empty() ? "" : entries.back().detail;
}

TEST_F(CloudLevelFetcherTest, TheRequestIsLoggedWithItsCellsAndAShortAnswerFailsItsChunk) {
  testing::LocalHttpServer server;
  forecastServiceSettings().hosts = forecastHostsAt(server.baseUrl());
  int drop = 0;  // elements the server leaves out
  std::string body;
  server.route("GET", "/v1/forecast", [&](const testing::RecordedRequest& request) {
    std::string answer = body.empty() ? cloudAnswer(request) : body;
    if (drop > 0) {
      nlohmann::json list = nlohmann::json::parse(answer);
      // Needs a list of at least `drop` elements, so it suits requests for several cells. The
      // elements that stay are well formed; the count alone is wrong.
      list.erase(list.begin(), list.begin() + drop);
      answer = list.dump();
    }
    return testing::LocalHttpServer::Response{.headers = {{"Content-Type", "application/json"}}, .body = answer};
  });
  CloudLevelFetcher fetcher;
  // 320 cells: 150, 150 and 20; all answered.
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(320, 4), std::string("ecmwf_ifs"), instant)).status,
            CloudLevelFetchStatus::complete);
  ASSERT_EQ(server.requests().size(), 3u);
  // The newest entry belongs to the third chunk: 320 - 2 * 150 = 20 points.
  EXPECT_EQ(lastCloudmapDetail(), "HTTP 200 · 20 pts");
  for (const auto& request : server.requests()) {
    EXPECT_EQ(request.query.find("geopotential_height"), std::string::npos) << "no heights for ecmwf_ifs";
  }

  // 149 elements for 150 cells: the chunk fails and nothing of it is kept.
  drop = 1;
  orvane::testing::LogCapture logs;
  const CloudLevelCoverage short149 =
      testing::runTask(fetcher.fetch(cellsOf(150, 40), std::string("icon_seamless"), instant));
  EXPECT_EQ(short149.status, CloudLevelFetchStatus::failed);
  EXPECT_EQ(lastCloudmapDetail(), "HTTP 200 · 149/150 pts");
  EXPECT_FALSE(forecastRequestLog().entries().back().ok);
  EXPECT_TRUE(logs.contains("Open-Meteo: bad response"));
  // With cells already kept beside it, the result is partial.
  std::vector<CloudCellKey> mixed = cellsOf(10, 4);
  for (const CloudCellKey& cell : cellsOf(150, 44)) mixed.push_back(cell);
  // Columns 0 to 9 of row 4 are in the cache for ecmwf_ifs from the first fetch, hence the same
  // model here. The 150 cells of row 44 form one chunk, which comes back one short, so index 9 has
  // a series and index 10 has none.
  const CloudLevelCoverage partly = testing::runTask(fetcher.fetch(mixed, std::string("ecmwf_ifs"), instant));
  EXPECT_EQ(partly.status, CloudLevelFetchStatus::partial);
  EXPECT_TRUE(partly.series[9]);
  EXPECT_FALSE(partly.series[10]);
  // Has to be off before the bodies below are served: the handler would otherwise parse and
  // shorten them, and they are an object or no JSON.
  drop = 0;

  // An error answer that is not about the quota, and a body that is no JSON.
  body = R"({"error":true,"reason":"Cannot initialize ForecastapiModel from invalid String value"})";
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(2, 60), std::string("icon_seamless"), instant)).status,
            CloudLevelFetchStatus::failed);
  EXPECT_EQ(lastCloudmapDetail(), "error: Cannot initialize ForecastapiModel from invalid String value");
  EXPECT_FALSE(isForecastQuotaBlocked());
  const std::size_t logged = forecastRequestLog().entries().size();
  body = "<html>busy</html>";
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(2, 64), std::string("icon_seamless"), instant)).status,
            CloudLevelFetchStatus::failed);
  EXPECT_EQ(forecastRequestLog().entries().size(), logged) << "an unreadable body is not logged as a request";

  // One cell with a time that is no date fails the whole batch, logged with the reason.
  body = R"([{"hourly":{"time":["2024-06-01T00:00"]}},{"hourly":{"time":["soon"]}}])";
  // The first cell's time is readable, but the second spoils the batch. The logged reason counts
  // cells from zero, so the second is "cell 1".
  EXPECT_EQ(testing::runTask(fetcher.fetch(cellsOf(2, 68), std::string("icon_seamless"), instant)).status,
            CloudLevelFetchStatus::failed);
  EXPECT_FALSE(forecastRequestLog().entries().back().ok);
  EXPECT_EQ(lastCloudmapDetail(),
            "HTTP 200 · cloud-level answer, cell 1: the time \"soon\" is no ISO-8601 date-time");
  EXPECT_FALSE(fetcher.cache().contains(cloudSeriesCacheKey("icon_seamless", "2024-06-01", {17, 0, 0.25})))
      << "nothing of a failed batch is kept";
  forecastServiceSettings() = ForecastServiceSettings{};
}

}  // namespace
}  // namespace orvane::weather
