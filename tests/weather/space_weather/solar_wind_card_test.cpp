/*
 * Runs a solar wind card from start to disposal against a local HTTP server and checks the series,
 * notice, issue log and request counts it ends with. A test routes canned bodies with serve,
 * starts the card and pumps the event loop until its loading flag drops. The card reads the time
 * through a callback on now_, so moving that field ages the samples without any waiting. The
 * window and the remembered probe live outside the card, so the fixture resets both before a test
 * and the window again after it. Routes must stand before the card starts, because starting begins
 * the first load at once.
 */
#include "weather/space_weather/solar_wind_card.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/net/card_cache_keys.h"
#include "l10n/generated/cards_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "space_weather_test_server.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/space_weather/active_probe.h"
#include "weather/space_weather/core/solar_wind_fixtures.h"
#include "weather/space_weather/core/solar_wind_window.h"
#include "weather/space_weather/solar_wind_window_state.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using common::CardSeverity;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

const Duration kDay = Duration::days(1);
// The newest sample of the fixtures: the plasma product's speed at 12:03.
const DateTime kNewest = DateTime::utc(2024, 3, 1, 12, 3);

// A header row without data rows: the columns are found, so the answer counts as empty and not as
// a failed request.
const std::string kEmptyPlasmaProduct = R"([["time_tag", "density", "speed", "temperature"]])";
const std::string kEmptyMagProduct = R"([["time_tag", "bx_gsm", "by_gsm", "bz_gsm", "lon_gsm", "lat_gsm", "bt"]])";
// The propagated product with the field only: its plasma columns are empty.
const std::string kPropagatedFieldOnly = R"([
  ["time_tag", "speed", "density", "temperature", "bx", "by", "bz", "bt", "vx", "vy", "vz", "propagated_time_tag"],
  ["2024-03-01 12:00:00.000", null, null, null, "1", "2", "-7.0", "9.0", "0", "0", "0", "2024-03-01 12:45:00.000"],
  ["2024-03-01 12:01:00.000", null, null, null, "1", "2", "-7.5", "9.5", "0", "0", "0", "2024-03-01 12:46:00.000"]
])";

// Drops the times and keeps the order, so an expectation can list plain numbers; it does not check
// at which minute a value sits.
std::vector<double> valuesOf(const std::vector<TimedValue>& series) {
  std::vector<double> values;
  for (const TimedValue& sample : series) values.push_back(sample.value);
  return values;
}

// The answers of one test. Each member defaults to a good body, so serve({}) is the healthy case
// and a test names just the feeds it wants different.
struct Feeds {
  Response magProduct{.body = fixtures::kMagProduct};
  Response magRealtime{.body = fixtures::kRealtimeMag};
  Response plasmaProduct{.body = fixtures::kPlasmaProduct};
  Response plasmaRealtime{.body = fixtures::kRealtimePlasma};
  Response propagated{.body = fixtures::kPropagated};
};

// Gives each test its own server, clock and card handle. The card's callbacks capture the fixture,
// so the card must be disposed before the fixture's members go.
class SolarWindCardTest : public ::testing::Test {
 protected:
  SolarWindCardTest() {
    forgetActiveProbe();
    setSolarWindWindow(kDay);
    server_.emplace();
  }
  // Disposal comes first: a card still listening could answer the change of window with another
  // load. Draining then runs what is still queued while the members used by the callbacks exist.
  ~SolarWindCardTest() override {
    if (card_) disposeSolarWindCard(card_);
    setSolarWindWindow(kDay);
    platform::drainMicrotasks();
  }
  // The name is kept in memory and in the card cache. If only the memory copy were reset, a name
  // stored by an earlier test would come back through loadActiveProbe.
  static void forgetActiveProbe() {
    forgetActiveProbeForTesting();
    common::storeCardCache(kActiveProbeCacheKey, "", "space_weather");
  }
  // May be called again in the middle of a test; the new bodies then answer the next load.
  void serve(const Feeds& feeds, Duration window = kDay) {
    server_->route(magProductPath(window), feeds.magProduct);
    server_->route(kRealtimeMagPath, feeds.magRealtime);
    server_->route(plasmaProductPath(window), feeds.plasmaProduct);
    server_->route(kRealtimePlasmaPath, feeds.plasmaRealtime);
    server_->route(kPropagatedSolarWindPath, feeds.propagated);
    // The 1-day products are needed beside those of another window: the propagated mode takes the
    // measured plasma of one day, and some tests change the window back and forth.
    if (window != kDay) {
      server_->route(magProductPath(kDay), feeds.magProduct);
      server_->route(plasmaProductPath(kDay), feeds.plasmaProduct);
    }
  }
  // A started card whose first load has ended.
  void start(SpaceWeatherCardTriggers triggers = {}) {
    // Overwrites the handle without disposing the card it held, so a test that starts twice has to
    // dispose the first card itself. The callback reads now_ at each call, so later changes of the
    // clock reach the running card.
    card_ = newSolarWindCardState([this] { return now_; });
    card_->texts = spaceWeatherCardTexts(l10n::cards::makeLocaleMessages("en"));
    card_->redraw = [this] { ++redraws_; };
    startSolarWindCard(card_, triggers);
    waitLoaded();
  }
  void waitLoaded() {
    // Microtasks are drained inside the condition, so continuations that are already queued run
    // before the flag is read. A failed ASSERT leaves this helper only; the test goes on.
    ASSERT_TRUE(runLoopUntil([&] {
      platform::drainMicrotasks();
      return !card_->loading;
    }));
  }
  // Returns once the reload has ended, so no waitLoaded is needed after it.
  void reload() { runTask(reloadSolarWind(card_)); }
  std::vector<std::string> issueTexts(CardSeverity level) const {
    std::vector<std::string> texts;
    for (const auto& entry : card_->issues.issueLogEntries()) {
      if (entry.level == level) texts.push_back(entry.message);
    }
    return texts;
  }

  // Optional so that a test can stop the server with reset() while the card lives on.
  std::optional<testing::SpaceWeatherTestServer> server_;
  // 12:08, five minutes after the newest sample and far below the two-hour limit, so a test that
  // leaves the clock alone gets no stale warning.
  DateTime now_ = kNewest.add(Duration::minutes(5));
  SolarWindCardHandle card_;
  int redraws_ = 0;
};

TEST_F(SolarWindCardTest, ObservedShowsTheMergedSeriesAndNamesTheProbe) {
  serve({});
  start();
  const SolarWindCardSeries& series = card_->series;
  // The product alone gives -2.5 and -2.9, the real-time feed -3.2 and -4.0. In the merge -3.2
  // takes the place of -2.9 and -4.0 is added, which leaves three values.
  EXPECT_EQ(valuesOf(series.bz), (std::vector<double>{-2.5, -3.2, -4.0}));
  EXPECT_EQ(valuesOf(series.bt), (std::vector<double>{5.9, 6.1, 6.4}));
  EXPECT_EQ(valuesOf(series.speed), (std::vector<double>{401.0, 410.0, 412.5, 405.0}));
  EXPECT_EQ(valuesOf(series.lon), (std::vector<double>{118.0, 120.0, 121.5}));
  EXPECT_FALSE(series.temperature.empty());
  EXPECT_EQ(card_->activeProbe, "DSCOVR");
  EXPECT_EQ(card_->lastWindowWord, "1-day");
  EXPECT_FALSE(card_->notice);
  EXPECT_FALSE(card_->cachedAt);
  EXPECT_TRUE(card_->issues.issueLogEntries().empty());
  EXPECT_GE(redraws_, 2) << "loading, then the data";
  EXPECT_EQ(server_->requestCount(kPropagatedSolarWindPath), 0u);
  // Remembered for the next card.
  forgetActiveProbeForTesting();
  // The memory copy is gone, so the name can come only from the entry that the load stored.
  EXPECT_EQ(loadActiveProbe(), "DSCOVR");
}

TEST_F(SolarWindCardTest, TheStaleWarningStartsJustAfterTwoHours) {
  serve({});
  // The limit itself is not stale: two hours give no notice, one second more does. The text drops
  // the seconds, and 192 minutes read as 3h 12m.
  const struct {
    const char* name;
    Duration age;
    std::optional<std::string> notice;
  } cases[] = {
      {"two hours", Duration::hours(2), std::nullopt},
      {"two hours and a second", Duration::hours(2) + Duration::seconds(1),
       "NOAA hasn't updated this feed in 2h — likely a source outage, not an app issue."},
      {"three hours twelve", Duration::minutes(192),
       "NOAA hasn't updated this feed in 3h 12m — likely a source outage, not an app issue."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    now_ = kNewest.add(c.age);
    // The card of the previous case must go before start overwrites its handle, or it would stay
    // subscribed to the window.
    if (card_) disposeSolarWindCard(card_);
    start();
    EXPECT_EQ(card_->notice, c.notice);
    // The notice is logged as a warning too. Each case has a new card with an empty log, so the
    // list can be compared as a whole.
    EXPECT_EQ(issueTexts(CardSeverity::warning),
              c.notice ? std::vector<std::string>{*c.notice} : std::vector<std::string>{});
  }
}

TEST_F(SolarWindCardTest, NoDataGivesTheEmptyWarningOnlyWhenObservedAndNothingFailed) {
  const std::string empty = "NOAA returned no data for this feed, likely a temporary source outage. However, if it "
                            "lasts for several days, please submit a bug report.";
  serve({.magProduct = {.body = kEmptyMagProduct},
         .magRealtime = {.body = "[]"},
         .plasmaProduct = {.body = kEmptyPlasmaProduct},
         .plasmaRealtime = {.body = "[]"},
         .propagated = {.body = kPropagatedFieldOnly}});
  start();
  EXPECT_EQ(card_->notice, empty);
  EXPECT_EQ(issueTexts(CardSeverity::warning), std::vector<std::string>{empty});
  EXPECT_TRUE(issueTexts(CardSeverity::error).empty());
  EXPECT_EQ(server_->requestCount(plasmaProductPath(kDay)), 2u) << "the empty plasma asks for the day again";

  // A failed field request is no empty feed: the error alone.
  card_->issues.clearIssueLog();
  // A 404 and not a 503: a 503 can be answered from a stored copy, and then no request would count
  // as failed. Both field requests must fail, since a single failure is dropped.
  server_->route(kRealtimeMagPath, Response{.status = 404});
  server_->route(magProductPath(kDay), Response{.status = 404});
  reload();
  EXPECT_FALSE(card_->notice);
  EXPECT_EQ(issueTexts(CardSeverity::error).size(), 1u);

  // Propagated: never a feed warning.
  card_->issues.clearIssueLog();
  // Choosing another mode starts a load by itself, so the test only waits for its end.
  selectSolarWindMode(card_, SolarWindMode::propagated);
  waitLoaded();
  EXPECT_FALSE(card_->notice);
  EXPECT_EQ(valuesOf(card_->series.bz), (std::vector<double>{-7.0, -7.5}));
}

TEST_F(SolarWindCardTest, FailedRealtimeFeedsLeaveTheProductsAndTheProbeAlone) {
  common::storeCardCache(kActiveProbeCacheKey, "ACE", "space_weather");
  // With the memory copy forgotten, the card has to find ACE in the card cache.
  forgetActiveProbeForTesting();
  serve({.magRealtime = {.status = 404}, .plasmaRealtime = {.status = 404}});
  start();
  EXPECT_EQ(card_->activeProbe, "ACE") << "the remembered probe, untouched";
  // Without the real-time feed nothing replaces -2.9, so the product's own two values are shown.
  // One failed request of a pair is not logged as an issue either.
  EXPECT_EQ(valuesOf(card_->series.bz), (std::vector<double>{-2.5, -2.9}));
  EXPECT_EQ(valuesOf(card_->series.speed), (std::vector<double>{401.0, 402.0, 405.0}));
  EXPECT_TRUE(card_->issues.issueLogEntries().empty());
}

TEST_F(SolarWindCardTest, PropagatedWithoutPlasmaShowsTheMeasuredDayAndDropsTheDirection) {
  setSolarWindWindow(Duration::hours(6));
  serve({.propagated = {.body = kPropagatedFieldOnly}}, Duration::hours(6));
  start();
  // The direction must be there in observed mode, or its absence after the change of mode would
  // prove nothing.
  ASSERT_FALSE(card_->series.lon.empty());
  card_->expanded = true;

  selectSolarWindMode(card_, SolarWindMode::propagated);
  EXPECT_FALSE(card_->expanded) << "a new mode closes the details";
  EXPECT_TRUE(card_->loading);
  EXPECT_FALSE(card_->series.bz.empty()) << "the shown series stay while the reload runs";
  waitLoaded();
  EXPECT_EQ(valuesOf(card_->series.bz), (std::vector<double>{-7.0, -7.5}));
  EXPECT_EQ(valuesOf(card_->series.bt), (std::vector<double>{9.0, 9.5}));
  EXPECT_EQ(valuesOf(card_->series.speed), (std::vector<double>{401.0, 410.0, 412.5, 405.0}))
      << "the measured 1-day plasma";
  EXPECT_TRUE(card_->series.lon.empty());
  EXPECT_TRUE(card_->series.lat.empty());
  EXPECT_FALSE(hasMoreSolarWindDetails({.lon = card_->series.lon}, card_->mode));
  EXPECT_EQ(server_->requestCount(kPropagatedSolarWindPath), 1u);
  // The observed load asked for the 6-hour window's own product, so this one request for the day
  // belongs to the propagated load.
  EXPECT_EQ(server_->requestCount(plasmaProductPath(kDay)), 1u);
  EXPECT_TRUE(card_->issues.issueLogEntries().empty());

  // Back to observed with a remembered probe: the row has it before the load ends.
  card_->activeProbe.reset();
  selectSolarWindMode(card_, SolarWindMode::observed);
  EXPECT_TRUE(card_->loading);
  EXPECT_EQ(card_->activeProbe, "DSCOVR");
  waitLoaded();
  selectSolarWindMode(card_, SolarWindMode::observed);
  EXPECT_FALSE(card_->loading) << "the current mode reloads nothing";
}

TEST_F(SolarWindCardTest, AnEmptyReloadKeepsTheShownSeriesWhichThenTurnStale) {
  serve({});
  start();
  const SolarWindCardSeries before = card_->series;
  // Only the field feeds turn empty; the plasma keeps its samples up to 12:03.
  serve({.magProduct = {.body = kEmptyMagProduct}, .magRealtime = {.body = "[]"}});
  now_ = kNewest.add(Duration::hours(3));
  reload();
  // The field strengths survive an empty answer while the direction does not. The age still counts
  // from the 12:03 speed sample, so at 15:03 the notice says 3h without minutes.
  EXPECT_EQ(card_->series.bz, before.bz);
  EXPECT_EQ(card_->series.bt, before.bt);
  EXPECT_TRUE(card_->series.lon.empty()) << "the direction follows the field record, even empty";
  EXPECT_EQ(card_->notice, "NOAA hasn't updated this feed in 3h — likely a source outage, not an app issue.");
}

TEST_F(SolarWindCardTest, AStoppedServerLeavesTheLastGoodAnswerWithItsTime) {
  serve({});
  start();
  const SolarWindCardSeries live = card_->series;
  server_.reset();
  card_->issues.clearIssueLog();
  reload();
  // The stored copies of all requests answer, so the whole record is equal, the direction
  // included.
  EXPECT_EQ(card_->series, live);
  ASSERT_TRUE(card_->cachedAt);
  EXPECT_LE(*card_->cachedAt, DateTime::now());
  EXPECT_EQ(issueTexts(CardSeverity::warning).front(), card_->texts.outcome(common::FetchOutcome::offline));
  EXPECT_TRUE(issueTexts(CardSeverity::error).empty()) << "the stored copies answered";

  // Nothing stored for the propagated product: the error, the series kept.
  card_->issues.clearIssueLog();
  // No load in this test has asked for the propagated product yet, so there is no stored copy to
  // fall back on.
  selectSolarWindMode(card_, SolarWindMode::propagated);
  waitLoaded();
  EXPECT_EQ(card_->series.bz, live.bz);
  EXPECT_EQ(issueTexts(CardSeverity::error).size(), 1u);
}

TEST_F(SolarWindCardTest, RefreshClearsTheIssuesAndIsBusyForOneLoad) {
  serve({});
  start();
  card_->issues.addIssueError("an earlier failure");
  // Run detached so that the test gets control back at the first wait, with the busy flag set and
  // the log already cleared.
  platform::runDetached(refreshSolarWind(card_));
  EXPECT_TRUE(card_->refreshing);
  EXPECT_TRUE(card_->issues.issueLogEntries().empty());
  ASSERT_TRUE(runLoopUntil([&] {
    platform::drainMicrotasks();
    return !card_->refreshing;
  }));
  EXPECT_FALSE(card_->loading);
  // Automatic reloads keep the log.
  card_->issues.addIssueError("kept");
  reload();
  EXPECT_EQ(issueTexts(CardSeverity::error), std::vector<std::string>{"kept"});
}

TEST_F(SolarWindCardTest, CountersAndTheWindowReloadUntilDisposed) {
  serve({}, Duration::days(3));
  // The card gets pointers to both counters, so it is disposed below while they still exist.
  platform::ValueNotifier<int> connectivity(0);
  platform::ValueNotifier<std::int64_t> minute(0);
  start({.connectivityRestored = &connectivity, .minuteRefresh = &minute});
  const std::string feed = kRealtimeMagPath;
  ASSERT_EQ(server_->requestCount(feed), 1u);

  // 71 hours differ from three days as a duration but give the same word, 3-day, so the last step
  // must leave the request count at 4.
  const struct {
    const char* name;
    std::function<void()> change;
    std::size_t requests;  // of the real-time field feed afterwards
  } steps[] = {
      {"minute tick", [&] { minute.setValue(minute.value() + 1); }, 2},
      {"network back", [&] { connectivity.setValue(connectivity.value() + 1); }, 3},
      {"another window", [&] { setSolarWindWindow(Duration::days(3)); }, 4},
      {"a window of the same word", [&] { setSolarWindWindow(Duration::hours(71)); }, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // A change that reloads sets loading before it returns; the last step starts no load and has
    // nothing to wait for.
    if (card_->loading) waitLoaded();
    EXPECT_EQ(server_->requestCount(feed), step.requests);
  }
  EXPECT_EQ(card_->lastWindowWord, "3-day");

  disposeSolarWindCard(card_);
  minute.setValue(minute.value() + 1);
  connectivity.setValue(connectivity.value() + 1);
  // From 3-day to 1-day the word changes, so a card still listening would load again and raise the
  // count.
  setSolarWindWindow(kDay);
  platform::drainMicrotasks();
  EXPECT_FALSE(card_->loading);
  EXPECT_EQ(server_->requestCount(feed), 4u) << "a disposed card follows nothing";
}

TEST_F(SolarWindCardTest, ALoadEndingAfterDisposalChangesNothing) {
  serve({});
  // Built by hand instead of with start(), which would wait for the very load that has to be still
  // running at disposal.
  card_ = newSolarWindCardState([this] { return now_; });
  card_->texts = spaceWeatherCardTexts(l10n::cards::makeLocaleMessages("en"));
  startSolarWindCard(card_, {});
  EXPECT_TRUE(card_->loading);
  disposeSolarWindCard(card_);
  // Once the test's handle is reset, only the running load can keep the state alive. The weak
  // pointer expires when that load ends, which shows that nothing else owns the state.
  const std::weak_ptr<SolarWindCardState> weak = card_;
  card_.reset();
  ASSERT_TRUE(runLoopUntil([&] {
    platform::drainMicrotasks();
    return weak.expired();
  })) << "the load lets go of the state once it ends";
}

}  // namespace
}  // namespace orvane::weather
