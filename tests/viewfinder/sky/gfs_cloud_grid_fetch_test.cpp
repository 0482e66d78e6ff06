#include "viewfinder/sky/gfs_cloud_grid_fetch.h"

#include <gtest/gtest.h>

#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "viewfinder/sky/ports.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;

// The target lies seven hours after the run, so the forecast hour is 7 and the URL carries
// "hour=7", which the tests look for.
const base::DateTime kRun = base::DateTime::utc(2026, 12, 29, 0);
const base::DateTime kTarget = base::DateTime::utc(2026, 12, 29, 7);

// A GRIB-looking body: the mark and padding.
std::string gribBody(std::size_t size = 400) {
  // The size is that of the whole body: gribBody(60) is the four letters and 56 zero bytes.
  std::string body = "GRIB";
  body.resize(size, '\0');
  return body;
}

class GfsCloudGridFetchTest : public ::testing::Test {
 protected:
  // The port's functions hold this, but they only run once a test calls the fetcher, when all
  // members exist.
  GfsCloudGridFetchTest()
      : source_(gfsGridSourcePort, [this](GfsGridSourcePort& port) {
          // Hour 384 after the run is the last one answered; from 385 on there is no run.
          port.chooseGfsRun = [](const base::DateTime& target) -> std::optional<GfsRun> {
            if (target > kRun.add(base::Duration::hours(384))) return std::nullopt;
            return GfsRun{kRun, static_cast<int>(target.difference(kRun).inHours())};
          };
          // The place is part of the URL, so a new latitude or longitude makes a new address while
          // the same place repeats the old one exactly.
          port.gfsFilterUrl = [this](const GfsRun& run, double latitude, double longitude) {
            return server.url("/cgi-bin/filter_gfs_0p25.pl?hour=" + std::to_string(run.forecastHour) +
                              "&lat=" + std::to_string(latitude) + "&lon=" + std::to_string(longitude));
          };
          // The GRIB2 decoding is the forecast sources' matter: here a grid that records what it was given.
          port.decodeGfsGrib = [this](const std::string& body, const base::DateTime& validTime, const std::string&) {
            // The column count is the body's length, so a test that finds 400 columns knows that
            // all 400 bytes arrived.
            ++decodes;
            GfsGridRequest grid;
            grid.columns = static_cast<int>(body.size());
            grid.rows = 1;
            grid.cloudCover = {{50}};
            grid.heights = {{1500}};
            grid.validTime = validTime;
            return std::optional<GfsGridRequest>(grid);
          };
        }),
        fetch_([this] { return now; }) {}

  // Counts by path alone, so downloads for different hours and places add up.
  std::size_t downloads() const { return server.requestCount("/cgi-bin/filter_gfs_0p25.pl"); }

  // Members are destroyed in reverse order: the fetcher first, then the port fill, and only then
  // the server and counters that the filled functions use.
  LocalHttpServer server;
  base::DateTime now = base::DateTime::utc(2026, 12, 29, 6, 30);
  int decodes = 0;
  ScopedPortFill<GfsGridSourcePort> source_;
  GfsCloudGridFetch fetch_;
};

TEST_F(GfsCloudGridFetchTest, DecodesAGribAnswerWithTheRunsValidTime) {
  server.route("GET", "/cgi-bin/filter_gfs_0p25.pl", {.body = gribBody()});
  const std::optional<GfsGridRequest> grid = runTask(fetch_.fetchGfsGrid(kTarget, 46.5, 8));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columns, 400);
  // Midnight of the run plus forecast hour 7 gives 07:00.
  EXPECT_EQ(grid->validTime, base::DateTime::utc(2026, 12, 29, 7));
  EXPECT_EQ(downloads(), 1u);
  EXPECT_NE(server.requests().at(0).query.find("hour=7"), std::string::npos);
}

TEST_F(GfsCloudGridFetchTest, CallsForTheSamePlaceShareOneDownload) {
  // The delay holds the first download open, so the second call meets one that is still under way
  // rather than a finished answer.
  server.route("GET", "/cgi-bin/filter_gfs_0p25.pl", {.body = gribBody(), .delay = 200ms});
  auto first = fetch_.fetchGfsGrid(kTarget, 46.5, 8);
  auto second = fetch_.fetchGfsGrid(kTarget, 46.5, 8);
  const auto a = runTask(std::move(first));
  const auto b = runTask(std::move(second));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->columns, 400);
  EXPECT_EQ(downloads(), 1u);
  // One decode for two results shows that the decoded grid is shared and not just the downloaded
  // body.
  EXPECT_EQ(decodes, 1);
}

TEST_F(GfsCloudGridFetchTest, AnswersStayFreshForThirtyMinutes) {
  server.route("GET", "/cgi-bin/filter_gfs_0p25.pl", {.body = gribBody()});
  ASSERT_TRUE(runTask(fetch_.fetchGfsGrid(kTarget, 46.5, 8)));
  now = now.add(base::Duration::minutes(29));
  ASSERT_TRUE(runTask(fetch_.fetchGfsGrid(kTarget, 46.5, 8)));
  EXPECT_EQ(downloads(), 1u);
  now = now.add(base::Duration::minutes(2));  // 31 minutes after the download
  ASSERT_TRUE(runTask(fetch_.fetchGfsGrid(kTarget, 46.5, 8)));
  // Age counts from the download, not from the last use. Had the call at 29 minutes renewed the
  // answer, it would be 2 minutes old here and the count would still be 1.
  EXPECT_EQ(downloads(), 2u);
  // Another place is another URL.
  ASSERT_TRUE(runTask(fetch_.fetchGfsGrid(kTarget, 47, 8)));
  EXPECT_EQ(downloads(), 3u);
}

TEST_F(GfsCloudGridFetchTest, AnswersThatAreNotGribGiveNoneAndAreNotKept) {
  // Each reply fails for one reason only: the HTML is padded past the minimum length, the short
  // bodies carry the GRIB mark, and the 404 has a body that would otherwise pass.
  const LocalHttpServer::Response rejected[] = {
      {.body = "<html><body>Data file is not present</body></html>" + std::string(200, ' ')},  // 200 but HTML
      {.body = gribBody(60)},                                                                   // too short
      {.body = gribBody(199)},
      {.status = 404, .body = gribBody()},
  };
  std::size_t expected = 0;
  for (const auto& reply : rejected) {
    server.route("GET", "/cgi-bin/filter_gfs_0p25.pl", reply);
    // A new capture for each reply, so that a line logged for an earlier one cannot satisfy the
    // check below.
    orvane::testing::LogCapture logs;
    EXPECT_EQ(runTask(fetch_.fetchGfsGrid(kTarget, 46.5, 8)), std::nullopt) << reply.body.substr(0, 10);
    EXPECT_EQ(downloads(), ++expected);  // nothing cached: every call tries again
    EXPECT_TRUE(logs.contains("[viewfinder] GFS answer rejected"));
  }
  // The replies are turned down before the decoder sees them.
  EXPECT_EQ(decodes, 0);
  server.route("GET", "/cgi-bin/filter_gfs_0p25.pl", {.body = gribBody(200)});  // 200 bytes is enough
  EXPECT_TRUE(runTask(fetch_.fetchGfsGrid(kTarget, 46.5, 8)));
}

TEST_F(GfsCloudGridFetchTest, AnUnreadableGribAnswerIsLoggedWithItsReasonAndNotKept) {
  server.route("GET", "/cgi-bin/filter_gfs_0p25.pl", {.body = gribBody()});
  std::string source;
  // Only the decoder is replaced. The run and the URL still come from the fixture's fill, as the
  // check of the source below shows.
  ScopedPortFill<GfsGridSourcePort> damaged(gfsGridSourcePort, [&](GfsGridSourcePort& port) {
    port.decodeGfsGrib = [&](const std::string&, const base::DateTime&,
                             const std::string& from) -> std::optional<GfsGridRequest> {
      source = from;
      // The fetcher has to catch this itself: the caller gets no grid, and the reason shows up in
      // the log only.
      throw std::runtime_error(from + ": GRIB2 message at byte 0 is cut short");
    };
  });
  orvane::testing::LogCapture logs;
  EXPECT_EQ(runTask(fetch_.fetchGfsGrid(kTarget, 46.5, 8)), std::nullopt);
  EXPECT_NE(source.find("/cgi-bin/filter_gfs_0p25.pl?hour=7"), std::string::npos);
  EXPECT_TRUE(logs.contains("[viewfinder] GFS answer unreadable: "));
  EXPECT_TRUE(logs.contains("is cut short"));
  EXPECT_EQ(runTask(fetch_.fetchGfsGrid(kTarget, 46.5, 8)), std::nullopt);
  EXPECT_EQ(downloads(), 2u);
}

TEST_F(GfsCloudGridFetchTest, BeyondTheLastForecastHourThereIsNoGrid) {
  // With no run chosen there is no URL to ask for, hence no download either.
  EXPECT_EQ(runTask(fetch_.fetchGfsGrid(kRun.add(base::Duration::hours(385)), 46.5, 8)), std::nullopt);
  EXPECT_EQ(downloads(), 0u);
}

TEST_F(GfsCloudGridFetchTest, NetworkErrorsReachEveryCallerAndAreNotKept) {
  const std::string deadUrl = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/gfs";
  ScopedPortFill<GfsGridSourcePort> dead(gfsGridSourcePort, [&](GfsGridSourcePort& port) {
    port.gfsFilterUrl = [deadUrl](const GfsRun&, double, double) { return deadUrl; };
  });
  // Both calls are made before either result is awaited, so the error must reach the second caller
  // as well as the one that came first.
  auto first = fetch_.fetchGfsGrid(kTarget, 46.5, 8);
  auto second = fetch_.fetchGfsGrid(kTarget, 46.5, 8);
  EXPECT_TRUE(orvane::testing::failureOf<platform::HttpError>(std::move(first)));
  EXPECT_TRUE(orvane::testing::failureOf<platform::HttpError>(std::move(second)));
  EXPECT_TRUE(orvane::testing::failureOf<platform::HttpError>(fetch_.fetchGfsGrid(kTarget, 46.5, 8)));
}

TEST_F(GfsCloudGridFetchTest, TheProvidersGridComesFirst) {
  server.route("GET", "/cgi-bin/filter_gfs_0p25.pl", {.body = gribBody()});
  std::vector<std::string> asked;
  ScopedPortFill<ProviderCloudGridPort> provider(providerCloudGridPort, [&](ProviderCloudGridPort& port) {
    // The id is taken by value because this is a coroutine: the copy lives in its frame. An
    // exception thrown here is kept in the task and comes out where the task is awaited.
    port.fetchProviderCloudGrid = [&](std::string id, base::DateTime, double, double)
        -> QCoro::Task<std::optional<GfsGridRequest>> {
      asked.push_back(id);
      if (id == "broken") throw std::runtime_error("quota exceeded");
      if (id == "empty") co_return std::nullopt;
      GfsGridRequest grid;
      grid.columns = grid.rows = 13;
      // One value for each cell: 13 × 13 = 169.
      grid.cloudCover = {std::vector<float>(169, 20.0f)};
      grid.source = "provider";
      co_return grid;
    };
  });
  EXPECT_EQ(runTask(fetch_.fetchCloudGrid(kTarget, "model", 46.5, 8))->source, "provider");
  EXPECT_EQ(downloads(), 0u);
  orvane::testing::LogCapture logs;
  EXPECT_EQ(runTask(fetch_.fetchCloudGrid(kTarget, "broken", 46.5, 8))->source, "GFS");
  EXPECT_TRUE(logs.contains("quota exceeded"));
  EXPECT_EQ(runTask(fetch_.fetchCloudGrid(kTarget, "empty", 46.5, 8))->source, "GFS");
  EXPECT_EQ(runTask(fetch_.fetchCloudGrid(kTarget, std::nullopt, 46.5, 8))->source, "GFS");
  // Four calls but three ids: without a provider id the provider is not asked at all.
  EXPECT_EQ(asked, (std::vector<std::string>{"model", "broken", "empty"}));
}

TEST(GfsCloudGridFetch, WithoutAGfsSourceGridsAreNotAvailable) {
  // Emptying the whole port differs from having no run: the call fails with GfsGridNotAvailable
  // instead of answering with no grid.
  ScopedPortFill<GfsGridSourcePort> none(gfsGridSourcePort, [](GfsGridSourcePort& port) { port = {}; });
  GfsCloudGridFetch fetch;
  EXPECT_TRUE(orvane::testing::failureOf<GfsGridNotAvailable>(fetch.fetchCloudGrid(kTarget, std::nullopt, 46.5, 8)));
}

}  // namespace
}  // namespace orvane::viewfinder
