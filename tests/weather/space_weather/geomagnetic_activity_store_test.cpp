/*
 * Exercises the store of daily geomagnetic records against a local HTTP server: six live text
 * products merge into one map of days, and Kp spans come as JSON into a second one. A test routes
 * its answers, runs a refresh or a span request, and then reads the maps, the stamp of the last
 * refresh and the request count. Two clocks are at work: the store reads the fixture's now_, while
 * the card cache below it ages its entries by the real time. The refresh task can end before the
 * forecasts are merged, so tests that need them wait for the stamp.
 */
#include "weather/space_weather/geomagnetic_activity_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "common/net/card_cache_test_support.h"
#include "common/net/card_response_cache.h"
#include "space_weather_test_server.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/space_weather/core/space_weather_fixtures.h"

namespace orvane::weather {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

constexpr const char* kNowcastPath = "/app/files/Kp_ap_nowcast.txt";
constexpr const char* kIndicesPath = "/text/daily-geomagnetic-indices.txt";
constexpr const char* kThreeDayPath = "/text/3-day-forecast.txt";
constexpr const char* kTwentySevenPath = "/text/27-day-outlook.txt";
constexpr const char* kFortyFivePath = "/text/45-day-ap-forecast.txt";
constexpr const char* kEisnPath = "/SILSO/DATA/EISN/EISN_current.txt";

class GeomagneticActivityStoreTest : public ::testing::Test {
 protected:
  // The store asks this function for the time, so a test moves the store's clock by assigning now_
  // and need not wait.
  GeomagneticActivityStoreTest() : store_([this] { return now_; }) {}

  // The delay holds back the four products after the nowcast and the daily indices, EISN among
  // them, so that a test can look at the store between the two groups.
  void serveLiveProducts(std::chrono::milliseconds forecastDelay = std::chrono::milliseconds(0)) {
    server_.route(kNowcastPath, Response{.body = fixtures::kNowcast});
    server_.route(kIndicesPath, Response{.body = fixtures::kDailyIndices});
    server_.route(kThreeDayPath, Response{.body = fixtures::kThreeDay, .delay = forecastDelay});
    server_.route(kTwentySevenPath, Response{.body = fixtures::kTwentySevenDay, .delay = forecastDelay});
    server_.route(kFortyFivePath, Response{.body = fixtures::kFortyFiveDay, .delay = forecastDelay});
    server_.route(kEisnPath, Response{.body = fixtures::kEisn, .delay = forecastDelay});
  }
  // Waits until every product of the refresh in flight has been answered and
  // merged: the end of a refresh that gave data stamps its time.
  void settle() {
    // This returns at once when an earlier refresh has left its stamp. It can therefore wait for
    // the first successful refresh only; later ones have to compare the stamp with now_.
    EXPECT_TRUE(runLoopUntil([&] { return store_.lastLiveRefresh().has_value(); }, std::chrono::seconds(30)));
  }
  // Lookups go through dayOfYearKey itself, so the tests do not depend on how it forms its number.
  static int key(int year, int month, int day) { return dayOfYearKey(SpaceWeatherDate{year, month, day}); }

  // Noon of 16 December 2026 is "today": the fixtures give observed days up to about then and
  // forecasts after it, and Kp spans are cut at this day. It is declared before the store, which
  // reads it through its clock function.
  base::DateTime now_ = base::DateTime::utc(2026, 12, 16, 12);
  testing::SpaceWeatherTestServer server_;
  GeomagneticActivityStore store_;
};

TEST_F(GeomagneticActivityStoreTest, LiveProductsMergeFirstSourceFirst) {
  serveLiveProducts();
  int notifications = 0;
  const auto listening = store_.addListener([&] { ++notifications; });
  runTask(store_.refreshLiveActivity());
  // The task above may return with the forecasts still missing, so the map is not read before the
  // stamp is there.
  settle();
  const GeomagneticDayMap& days = store_.liveDays();
  // Observed days: 15 December from the NOAA indices, 16 and 17 from the nowcast.
  EXPECT_EQ(days.at(key(2026, 12, 15)).source, "Daily Geomagnetic Data");
  EXPECT_EQ(days.at(key(2026, 12, 16)).source, "GFZ");
  EXPECT_FALSE(days.at(key(2026, 12, 16)).isForecast) << "the nowcast wins over the 3-day forecast";
  EXPECT_EQ(days.at(key(2026, 12, 17)).source, "GFZ");
  // Forecast days: the 3-day breakdown before the 27-day and 45-day forecasts.
  EXPECT_EQ(days.at(key(2026, 12, 18)).source, "3-Day Forecast");
  // One Kp value for every three hours makes 24 / 3 = 8 for the day.
  EXPECT_EQ(days.at(key(2026, 12, 18)).kp.size(), 8u);
  EXPECT_EQ(days.at(key(2026, 12, 19)).source, "27-day Space Weather Outlook");
  EXPECT_EQ(days.at(key(2026, 12, 20)).source, "45 Day AP Forecast");
  EXPECT_TRUE(days.at(key(2026, 12, 21)).isForecast);
  // EISN numbers fill the days that have none.
  EXPECT_EQ(days.at(key(2026, 12, 15)).sunspotNumber, 130);
  EXPECT_EQ(days.at(key(2026, 12, 17)).sunspotNumber, 121);
  // A day left without a number stays empty and does not turn into zero, which would be a valid
  // sunspot number.
  EXPECT_EQ(days.at(key(2026, 12, 16)).sunspotNumber, std::nullopt);
  // The stamp comes from the injected clock, which has not moved since the refresh, so it can be
  // compared exactly.
  EXPECT_EQ(store_.lastLiveRefresh(), now_);
  // The listeners hear of the change once the notifier's coalesced call comes.
  EXPECT_TRUE(runLoopUntil([&] { return notifications >= 1; }, std::chrono::seconds(30)));
  EXPECT_EQ(store_.dayRecordFor({2026, 12, 16})->source, "GFZ");

  // Within the hour nothing is asked again; after it the refresh runs anew,
  // its answers (younger than an hour) coming from the card cache.
  now_ = now_ + base::Duration::minutes(59);
  runTask(store_.refreshLiveActivity());
  // The clock stands at 12:59 and the stamp still at 12:00, so the call ended without starting a
  // refresh.
  EXPECT_EQ(store_.lastLiveRefresh(), now_ - base::Duration::minutes(59));
  now_ = now_ + base::Duration::minutes(2);
  runTask(store_.refreshLiveActivity());
  // 12:59 plus two minutes is 13:01, 61 minutes after the stamp. The wait compares with now_
  // because the old stamp already has a value and settle() would not wait.
  ASSERT_TRUE(runLoopUntil([&] { return store_.lastLiveRefresh() == now_; }, std::chrono::seconds(30)));
  // The six requests of the first refresh remain the total: by the real clock the cached answers
  // are only moments old, however far now_ has moved.
  EXPECT_EQ(server_.requestCount(), 6u);
}

// A live product its reader cannot read never replaces the stored one: the
// stored answers (older than the hour, so the services are asked) stand in
// and give the same days, and stay stored as they were.
TEST_F(GeomagneticActivityStoreTest, UnreadableLiveProductsLeaveTheStoredAnswersInTheirPlace) {
  serveLiveProducts();
  runTask(store_.refreshLiveActivity());
  settle();
  // This is a copy, so that the later refreshes cannot change what they are compared with.
  const GeomagneticDayMap good = store_.liveDays();
  ASSERT_FALSE(good.empty());
  const std::vector<std::string> urls = {server_.url(kNowcastPath),     server_.url(kIndicesPath),
                                         server_.url(kThreeDayPath),    server_.url(kTwentySevenPath),
                                         server_.url(kFortyFivePath),   server_.url(kEisnPath)};
  // The paths keep the order of the URLs above. The URLs find the stored entries, the paths
  // replace the answers on the server.
  const std::vector<const char*> paths = {kNowcastPath,  kIndicesPath,   kThreeDayPath,
                                          kTwentySevenPath, kFortyFivePath, kEisnPath};
  // Both texts arrive as ordinary answers without an error status, so it is the reader that has to
  // refuse them.
  for (const std::string& broken : {std::string("<html><body>Bad gateway</body></html>"), std::string()}) {
    SCOPED_TRACE(broken);
    // Two hours old, the stored answers no longer serve without a request.
    std::vector<common::CardCacheEntry> kept;
    for (const std::string& url : urls) {
      auto entry = orvane::testing::storedCardEntry("aurora_cal", url);
      ASSERT_TRUE(entry) << url;
      // The age is set by the real clock, since the cache measures by it. Moving now_ alone would
      // leave the entries fresh and no request would reach the server.
      entry->fetchedAt = base::DateTime::now() - base::Duration::hours(2);
      ASSERT_TRUE(common::writeCardCacheEntry(
          *common::cardCacheDirectory("aurora_cal") / common::cardCacheFileName(url), *entry));
      // The entry is read back after the write, so the time compared below is the one the cache
      // holds.
      kept.push_back(orvane::testing::storedCardEntry("aurora_cal", url).value());
    }
    for (const char* path : paths) server_.route(path, Response{.body = broken});
    // The server counts over the whole test, so the round measures its own six requests from here.
    const std::size_t asked = server_.requestCount();
    // This takes the store past its hour, as the rewritten entries took the cache past its own.
    // The rounds run at 14:00 and 16:00, still on 16 December, so "today" is the same as for the
    // first refresh.
    now_ = now_ + base::Duration::hours(2);
    runTask(store_.refreshLiveActivity());
    ASSERT_TRUE(runLoopUntil([&] { return store_.lastLiveRefresh() == now_; }, std::chrono::seconds(30)));
    EXPECT_EQ(server_.requestCount(), asked + 6) << "each product was asked";
    EXPECT_EQ(store_.liveDays(), good);
    for (std::size_t i = 0; i < urls.size(); ++i) {
      const auto after = orvane::testing::storedCardEntry("aurora_cal", urls[i]);
      ASSERT_TRUE(after) << urls[i];
      // Neither the text nor its time may change: a renewed time would make the old answer look
      // fresh and hold back the next request.
      EXPECT_EQ(after->body, kept[i].body) << urls[i];
      EXPECT_EQ(after->fetchedAt, kept[i].fetchedAt) << urls[i];
    }
  }
}

TEST_F(GeomagneticActivityStoreTest, TheWaitEndsWithTheObservedProductsAndForecastsFollow) {
  serveLiveProducts(std::chrono::milliseconds(400));
  // Both calls are made before either is run to its end, so the second meets a refresh already in
  // flight.
  auto first = store_.refreshLiveActivity();
  auto second = store_.refreshLiveActivity();
  runTask(std::move(first));
  runTask(std::move(second));
  EXPECT_TRUE(store_.liveDays().contains(key(2026, 12, 16)));
  // This holds because the four delayed answers take 400 ms, while the wait ended with the nowcast
  // and the indices.
  EXPECT_FALSE(store_.liveDays().contains(key(2026, 12, 18))) << "the forecasts are still on their way";
  // The stamp marks the end of the whole refresh, so having the observed days is not enough to set
  // it.
  EXPECT_EQ(store_.lastLiveRefresh(), std::nullopt);
  int notifications = 0;
  const auto listening = store_.addListener([&] { ++notifications; });
  // 20 December is covered by the 45-day forecast, one of the delayed products.
  ASSERT_TRUE(runLoopUntil([&] { return store_.liveDays().contains(key(2026, 12, 20)); }, std::chrono::seconds(30)));
  ASSERT_TRUE(runLoopUntil([&] { return store_.lastLiveRefresh().has_value(); }, std::chrono::seconds(30)));
  // Notifications are coalesced, so the number of merges does not fix the number of calls; one is
  // all that can be relied on.
  EXPECT_GE(notifications, 1);
  EXPECT_EQ(server_.requestCount(), 6u) << "the two callers shared one refresh";
}

TEST_F(GeomagneticActivityStoreTest, AFailedRefreshIsAskedAgain) {
  // Nothing routed: every product answers 404; a damaged nowcast gives no day either.
  server_.route(kNowcastPath, Response{.body = "2026 12 16 garbage\n\x01\x02"});
  // The capture has to exist before the refresh, or the lines logged by the failed products would
  // be missed.
  orvane::testing::LogCapture logs;
  runTask(store_.refreshLiveActivity());
  EXPECT_TRUE(store_.liveDays().empty());
  EXPECT_EQ(store_.lastLiveRefresh(), std::nullopt);
  // Each failed product says which it is and why.
  EXPECT_TRUE(logs.contains("[aurora_cal] SWPC 3-day forecast: answered 404"));
  EXPECT_TRUE(logs.contains("[aurora_cal] SIDC EISN: answered 404"));
  // Without a stamp the hour's limit does not apply, so this call asks again although now_ has not
  // moved.
  runTask(store_.refreshLiveActivity());
  // Asked again, all six: the damaged nowcast was not kept.
  EXPECT_EQ(server_.requestCount(), 12u);
  serveLiveProducts();
  runTask(store_.refreshLiveActivity());
  settle();
  EXPECT_FALSE(store_.liveDays().empty());
  EXPECT_EQ(store_.liveDays().at(key(2026, 12, 15)).source, "Daily Geomagnetic Data");
  EXPECT_EQ(store_.liveDays().at(key(2026, 12, 16)).source, "GFZ") << "the nowcast's own answer now";
}

TEST_F(GeomagneticActivityStoreTest, KpSpansAreCutToTheLast400DaysAndFetchedOnce) {
  const std::string kp =
      R"({"datetime": ["2026-12-10T00:00:00Z", "2026-12-10T03:00:00Z"], "Kp": [2.333, 3.0], "status": ["def", "def"]})";
  std::vector<std::string> queries;
  // The three series share one path and differ in the query: Kp and ap get an answer, and what is
  // left, the SN series, gets a 503.
  server_.route("/app/json/", [&](const orvane::testing::RecordedRequest& request) {
    queries.push_back(request.query);
    // The delay keeps the first caller's Kp request open while the second caller asks for the same
    // span.
    if (request.query.ends_with("index=Kp")) return Response{.body = kp, .delay = std::chrono::milliseconds(100)};
    if (request.query.ends_with("index=ap")) {
      return Response{.body = R"({"datetime": ["2026-12-10T00:00:00Z"], "ap": [9]})"};
    }
    return Response{.status = 503};
  });
  auto first = store_.ensureKpRange({2026, 12, 10}, {2027, 1, 5});
  auto second = store_.ensureKpRange({2026, 12, 10}, {2027, 1, 5});
  runTask(std::move(first));
  runTask(std::move(second));
  ASSERT_EQ(queries.size(), 3u) << "one set of requests for both callers";
  const auto asked = [&](const std::string& query) {
    return std::find(queries.begin(), queries.end(), query) != queries.end();
  };
  // The span was asked up to 5 January 2027 but ends today. 21:00 is the start of the day's last
  // three-hour interval, so 16 December is covered whole.
  EXPECT_TRUE(asked("start=2026-12-10T00:00:00Z&end=2026-12-16T21:00:00Z&index=Kp"));
  EXPECT_TRUE(asked("start=2026-12-10T00:00:00Z&end=2026-12-16T21:00:00Z&index=SN"));
  const auto day = store_.dayRecordFor({2026, 12, 10});
  ASSERT_TRUE(day);
  EXPECT_EQ(day->kp[0], 2.333);
  EXPECT_EQ(day->ap[0], 9);
  // The failed SN series leaves its field empty and does not cost the day its Kp and ap.
  EXPECT_EQ(day->sunspotNumber, std::nullopt);
  // The end of 20 December is cut to the 16th as well, which makes this the span already fetched.
  runTask(store_.ensureKpRange({2026, 12, 10}, {2026, 12, 20}));
  EXPECT_EQ(queries.size(), 3u) << "the same span after its cut is never fetched again";

  // Older than 400 days: nothing; a span reaching further back starts at today - 400 days.
  runTask(store_.ensureKpRange({2025, 1, 1}, {2025, 11, 10}));
  EXPECT_EQ(queries.size(), 3u);
  // 400 days before 16 December 2026 is 11 November 2025. The span above ended on the 10th, one
  // day too early; this one keeps the 11th and the 12th and costs three more requests.
  runTask(store_.ensureKpRange({2025, 1, 1}, {2025, 11, 12}));
  ASSERT_EQ(queries.size(), 6u);
  EXPECT_TRUE(asked("start=2025-11-11T00:00:00Z&end=2025-11-12T21:00:00Z&index=Kp"));
}

TEST_F(GeomagneticActivityStoreTest, ASpanWithoutKpIsAskedAgainAndLiveDaysComeFirst) {
  server_.route("/app/json/", Response{.status = 500});
  orvane::testing::LogCapture logs;
  runTask(store_.ensureKpRange({2026, 12, 16}, {2026, 12, 16}));
  EXPECT_EQ(server_.requestCount(), 3u);
  EXPECT_TRUE(logs.contains("[aurora_cal] GFZ Kp series: answered 500"));
  EXPECT_TRUE(store_.rangeDays().empty());
  // The Kp of 7.0 differs from the live nowcast's 2.333 for the same three hours, so the last
  // check can tell which map gave the record.
  server_.route("/app/json/", Response{.body = R"({"datetime": ["2026-12-16T00:00:00Z"], "Kp": [7.0]})"});
  runTask(store_.ensureKpRange({2026, 12, 16}, {2026, 12, 16}));
  // Three requests failed and three followed for the very same span: a span is not remembered as
  // fetched when its Kp series failed.
  EXPECT_EQ(server_.requestCount(), 6u);
  EXPECT_EQ(store_.rangeDays().at(key(2026, 12, 16)).kp[0], 7.0);
  serveLiveProducts();
  runTask(store_.refreshLiveActivity());
  settle();
  EXPECT_EQ(store_.dayRecordFor({2026, 12, 16})->kp[0], 2.333) << "the live day wins over the span's";
}

}  // namespace
}  // namespace orvane::weather
