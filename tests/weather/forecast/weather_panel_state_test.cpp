/*
 * Drives the weather panel's state through its loads without a network, and checks which requests
 * it sends and which answers it accepts. The state gets the time, place and fetches as callbacks
 * that read the fixture's fields, so a test changes a field and then calls the state. A fetch
 * waits in a PendingFetch, queued in live or archive in the order sent, until answer() or fail()
 * resumes it. The test thus decides when answers arrive and can make them late or out of order.
 * Answered requests stay queued, so the queue sizes count requests sent.
 */
#include "weather/forecast/weather_panel_state.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <QCoreApplication>
#include <deque>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "l10n/generated/cards_messages.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "pending_fetch.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "common/context/planning_context.h"
#include "map/state/network_restored_signal.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

using testing::awaitAnswer;
using testing::PendingFetch;

// The hours are default-built; tests tell answers apart by how many there are. A cached forecast
// also gets a fetch time, 08:00 on the fixture's day, four hours before its now.
PointForecast forecastWithHours(int count, bool fromCache = false) {
  PointForecast forecast;
  for (int i = 0; i < count; ++i) forecast.hours.emplace_back();
  forecast.fromCache = fromCache;
  if (fromCache) forecast.fetchedAt = DateTime::local(2024, 6, 15, 8, 0);
  return forecast;
}

class WeatherPanelStateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetForecastRequestsForTesting(); }
  // Ends the fetches the test left waiting, so that their frames are freed.
  void TearDown() override {
    for (auto* list : {&live, &archive}) {
      for (const auto& pending : *list) {
        // answer() and fail() empty the waiter when they resume it, so one still set marks a fetch
        // that is waiting. A state local to the test is already destroyed here, as TearDown runs
        // after the test body.
        if (pending->waiter) fail(pending, std::make_exception_ptr(std::runtime_error("test over")));
      }
    }
  }

  // The callbacks read the fixture's fields when called, so a test may move now, planningTime or
  // place after the state is made. They capture the fixture itself, which therefore has to outlive
  // the state.
  WeatherPanelServices services() {
    WeatherPanelServices s;
    s.currentPlace = [this] { return place; };
    s.planningTimeInDisplayZone = [this] { return planningTime; };
    s.nowInDisplayZone = [this] { return now; };
    // The request is queued before the wait begins, so a test can find it as soon as the load call
    // returns. The coordinates are dropped and the force flag is kept.
    s.fetchLive = [this](double, double, bool force) {
      auto pending = std::make_shared<PendingFetch>();
      pending->force = force;
      live.push_back(pending);
      return awaitAnswer(pending);
    };
    // An archive request carries no force flag, so a forced archive load shows up just as one more
    // entry in the queue.
    s.fetchArchive = [this](DateTime start, DateTime end, double, double) {
      auto pending = std::make_shared<PendingFetch>();
      pending->start = start;
      pending->end = end;
      archive.push_back(pending);
      return awaitAnswer(pending);
    };
    s.messages = [this] { return cards; };
    return s;
  }

  // Loads nothing by itself: the test calls start() or a load afterwards. onChanged is hooked up
  // after construction, so redraws counts what the state reports from then on.
  std::unique_ptr<WeatherPanelState> makeState(WeatherPanelConfig config = {}) {
    auto state = std::make_unique<WeatherPanelState>(std::move(config), services());
    state->onChanged = [this] { ++redraws; };
    return state;
  }

  // Answers the request and lets the state take the answer.
  void answer(const std::shared_ptr<PendingFetch>& pending, PointForecast result) {
    // The result has to be in place before the resume, because resume() runs the waiting coroutine
    // right away.
    pending->result = std::move(result);
    ASSERT_TRUE(pending->waiter);
    // The handle is taken out before it is resumed, so this request cannot be resumed twice and
    // TearDown skips it. processEvents then runs whatever the answer posted to the event loop.
    std::exchange(pending->waiter, {}).resume();
    QCoreApplication::processEvents();
  }
  // The error travels as an exception_ptr, so a test can hand in an exception of whatever type it
  // needs.
  void fail(const std::shared_ptr<PendingFetch>& pending, std::exception_ptr error) {
    pending->error = std::move(error);
    ASSERT_TRUE(pending->waiter);
    std::exchange(pending->waiter, {}).resume();
    QCoreApplication::processEvents();
  }

  // Looks the line up in the English messages, so a test names an outcome and not its wording.
  std::string outcomeText(common::FetchOutcome outcome) const {
    return common::describeFetchOutcome([this](std::string_view key) { return cards->message(key); }, outcome);
  }

  std::string lastIssue(const WeatherPanelState& state) const {
    const auto entries = state.issues.issueLogEntries();
    return entries.empty() ? std::string() : entries.back().message;
  }
  // Needs at least one entry: unlike lastIssue(), it takes back() without checking for an empty
  // log.
  common::CardSeverity lastLevel(const WeatherPanelState& state) const {
    return state.issues.issueLogEntries().back().level;
  }

  std::shared_ptr<const common::AppLocalizations> cards = root::lookupCardMessages(common::parseLocaleName("en"));
  // Built from cards, so it must stay declared after it: members are initialised in the order of
  // declaration.
  l10n::cards::Messages texts{*cards};
  std::optional<common::GeoPoint> place = common::GeoPoint{47.376, 8.541};
  DateTime now = DateTime::local(2024, 6, 15, 12, 0);
  // Equal to now at first, which makes a plain load a live one; tests move it back by days to
  // reach the archive.
  DateTime planningTime = DateTime::local(2024, 6, 15, 12, 0);
  std::deque<std::shared_ptr<PendingFetch>> live;
  std::deque<std::shared_ptr<PendingFetch>> archive;
  int redraws = 0;
};

TEST_F(WeatherPanelStateTest, StartsLoadingWithTheInitialCategory) {
  const auto state = makeState({.initialCategory = WeatherForecastCategory::photography});
  EXPECT_TRUE(state->loading);
  EXPECT_FALSE(state->loadingHistory);
  EXPECT_FALSE(state->refreshing);
  EXPECT_TRUE(state->followPanelDate);
  EXPECT_FALSE(state->showingArchive);
  EXPECT_EQ(state->requestGeneration, 0);
  EXPECT_EQ(state->category, WeatherForecastCategory::photography);
  // The view's own category is no category to open with.
  EXPECT_EQ(makeState({.initialCategory = WeatherForecastCategory::advanced})->category,
            WeatherForecastCategory::all);
}

TEST_F(WeatherPanelStateTest, LiveAnswerLandsAndClearsTheIssues) {
  const auto state = makeState();
  // The old issue and the refreshing flag are set by hand so that the checks below can see the
  // answer clear them.
  state->issues.addIssueError("old");
  state->refreshing = true;
  state->reloadForecast();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_FALSE(live[0]->force);
  EXPECT_EQ(state->requestGeneration, 1);
  answer(live[0], forecastWithHours(3));
  ASSERT_TRUE(state->forecast);
  EXPECT_EQ(state->forecast->hours.size(), 3u);
  EXPECT_FALSE(state->loading);
  EXPECT_FALSE(state->refreshing);
  EXPECT_FALSE(state->cachedAt);
  EXPECT_TRUE(state->issues.issueLogEntries().empty());
  EXPECT_GT(redraws, 0);
}

TEST_F(WeatherPanelStateTest, CachedAnswerKeepsItsTimeAndWarnsOffline) {
  const auto state = makeState();
  state->reloadForecast();
  answer(live[0], forecastWithHours(1, true));
  EXPECT_EQ(state->cachedAt, DateTime::local(2024, 6, 15, 8, 0));
  // An answer from the cache is reported as offline, but as a warning and not an error, since
  // there is still a forecast.
  EXPECT_EQ(lastIssue(*state), outcomeText(common::FetchOutcome::offline));
  EXPECT_EQ(lastLevel(*state), common::CardSeverity::warning);
}

TEST_F(WeatherPanelStateTest, FailuresBecomeErrorLinesByKind) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    std::string text;
  };
  // Quota and missing coverage have texts of their own. A FetchOutcomeError passes on the outcome
  // it carries, a ForecastAnswerError counts as bad data, and an unrelated type, here logic_error,
  // becomes the unknown outcome.
  const Case cases[] = {
      {"quota", std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "limit")),
       quotaMessage(texts)},
      {"no coverage", std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "x")),
       texts.weatherModelNoCoverage()},
      {"outcome", std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::server, "503")),
       outcomeText(common::FetchOutcome::server)},
      {"answer", std::make_exception_ptr(ForecastAnswerError(ForecastAnswerError::Kind::type, "bad")),
       outcomeText(common::FetchOutcome::badData)},
      {"other", std::make_exception_ptr(std::logic_error("?")),
       outcomeText(common::FetchOutcome::unknown)},
  };
  for (const Case& c : cases) {
    // Drops the previous case's request, so live[0] is the one this case sends.
    live.clear();
    const auto state = makeState();
    state->reloadForecast();
    fail(live[0], c.error);
    EXPECT_FALSE(state->loading) << c.name;
    EXPECT_FALSE(state->forecast) << c.name;
    EXPECT_EQ(lastIssue(*state), c.text) << c.name;
    EXPECT_EQ(lastLevel(*state), common::CardSeverity::error) << c.name;
  }
}

TEST_F(WeatherPanelStateTest, WithoutAPlaceNothingIsFetched) {
  place.reset();
  const auto state = makeState();
  state->reloadForecast();
  EXPECT_TRUE(live.empty());
  EXPECT_FALSE(state->loading);
  // The generation counts loads asked for, not requests sent: it reaches 1 here and 2 below while
  // both queues stay empty.
  EXPECT_EQ(state->requestGeneration, 1);
  planningTime = now - Duration::days(7);
  state->reloadForecast();
  EXPECT_TRUE(archive.empty());
  EXPECT_EQ(state->requestGeneration, 2);
}

TEST_F(WeatherPanelStateTest, OnlyTheNewestLoadsAnswerIsTaken) {
  const auto state = makeState();
  state->reloadForecast();
  state->reloadForecast(true);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_TRUE(live[1]->force);
  // This answer comes after a second load was asked for, so it is dropped, and loading stays on
  // until the newest one answers.
  answer(live[0], forecastWithHours(1));
  EXPECT_FALSE(state->forecast);
  EXPECT_TRUE(state->loading);
  answer(live[1], forecastWithHours(2));
  ASSERT_TRUE(state->forecast);
  EXPECT_EQ(state->forecast->hours.size(), 2u);
}

TEST_F(WeatherPanelStateTest, AnAnswerAfterTheStateIsGoneIsDropped) {
  auto state = makeState();
  state->reloadForecast();
  // The queue holds its own reference to the request, so it can still be answered once the state
  // is gone.
  state.reset();
  answer(live[0], forecastWithHours(1));  // must not touch the freed state (the sanitizer would tell)
  SUCCEED();
}

TEST_F(WeatherPanelStateTest, ArchiveDateLoadsTheArchiveRange) {
  planningTime = DateTime::local(2024, 6, 8, 18, 0);  // 7 days ago
  const auto state = makeState();
  state->reloadForecast();
  EXPECT_TRUE(live.empty());
  ASSERT_EQ(archive.size(), 1u);
  // The range reaches 8 days to either side of the date: 8 June minus 8 is 31 May. Plus 8 would be
  // 16 June, past today, so the end stops at yesterday, 14 June.
  EXPECT_EQ(archive[0]->start, DateTime::local(2024, 5, 31));
  EXPECT_EQ(archive[0]->end, DateTime::local(2024, 6, 14));
  // The key joins the two dates and the place. Its last numbers match the coordinates in
  // twentieths of a degree, rounded: 47.376 * 20 = 947.52 gives 948, and 8.541 * 20 = 170.82 gives
  // 171.
  EXPECT_EQ(state->archiveKey, "2024-5-31|2024-6-14|948|171");
  EXPECT_TRUE(state->loadingHistory);
  EXPECT_TRUE(state->loading);
  answer(archive[0], forecastWithHours(4));
  EXPECT_TRUE(state->showingArchive);
  EXPECT_FALSE(state->loadingHistory);
  EXPECT_FALSE(state->loading);
  EXPECT_EQ(state->archiveStart, DateTime::local(2024, 5, 31));
  EXPECT_EQ(state->archiveEnd, DateTime::local(2024, 6, 14));
  // The same key again fetches nothing unless forced.
  state->reloadForecast();
  EXPECT_EQ(archive.size(), 1u);
  state->reloadForecast(true);
  EXPECT_EQ(archive.size(), 2u);
}

TEST_F(WeatherPanelStateTest, FiveDaysBackUsesTheLiveForecast) {
  // Seven days back gets the archive in the test before, so the limit lies between the two.
  planningTime = now - Duration::days(5);
  const auto state = makeState();
  state->reloadForecast();
  EXPECT_EQ(live.size(), 1u);
  EXPECT_TRUE(archive.empty());
}

TEST_F(WeatherPanelStateTest, ArchiveFailureShowsTheArchiveWithAnError) {
  planningTime = now - Duration::days(10);
  const auto state = makeState();
  state->reloadForecast();
  fail(archive[0], std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "x")));
  // The archive counts as shown though nothing was loaded, and both loading flags end, so the
  // error is not left beside a load that never finishes.
  EXPECT_TRUE(state->showingArchive);
  EXPECT_FALSE(state->loading);
  EXPECT_FALSE(state->loadingHistory);
  // No coverage is no reason the archive gives: the outcome unknown.
  EXPECT_EQ(lastIssue(*state), outcomeText(common::FetchOutcome::unknown));
}

TEST_F(WeatherPanelStateTest, ALiveAnswerWhileTheArchiveIsShownIsIgnored) {
  const auto state = makeState();
  state->reloadForecast();  // live, pending
  planningTime = now - Duration::days(10);
  state->onPlanningTimeChanged();
  answer(archive[0], forecastWithHours(5));
  ASSERT_TRUE(state->showingArchive);
  // The live load was asked for first but answers last. Its single hour must not replace the
  // archive's five.
  answer(live[0], forecastWithHours(1));
  EXPECT_EQ(state->forecast->hours.size(), 5u);
}

TEST_F(WeatherPanelStateTest, PlanningTimeInsideTheLoadedRangeFetchesNothing) {
  planningTime = DateTime::local(2024, 5, 20, 12);
  const auto state = makeState();
  state->reloadForecast();
  answer(archive[0], forecastWithHours(1));  // range 12 May to 28 May
  ASSERT_EQ(state->archiveStart, DateTime::local(2024, 5, 12));
  // The next two moves stay inside the range. They must redraw without fetching, so the redraws
  // are compared as well as the queue.
  const int redrawsBefore = redraws;
  planningTime = DateTime::local(2024, 5, 14, 0);  // exactly 2 days from the start: inside
  state->onPlanningTimeChanged();
  planningTime = DateTime::local(2024, 5, 26, 0);  // exactly 2 days from the end: inside
  state->onPlanningTimeChanged();
  EXPECT_EQ(archive.size(), 1u);
  EXPECT_GT(redraws, redrawsBefore);
  planningTime = DateTime::local(2024, 5, 13, 23, 59);  // just under 2 days from the start: a new range
  state->onPlanningTimeChanged();
  ASSERT_EQ(archive.size(), 2u);
  // 13 May minus 8 days: the range is laid anew around the date, not stretched from the old one.
  EXPECT_EQ(archive[1]->start, DateTime::local(2024, 5, 5));
  answer(archive[1], forecastWithHours(1));  // range 5 May to 21 May
  planningTime = DateTime::local(2024, 5, 19, 0, 1);  // just under 2 days from the new end: a new range
  state->onPlanningTimeChanged();
  EXPECT_EQ(archive.size(), 3u);
}

TEST_F(WeatherPanelStateTest, ArchiveRangesFollowThePlanningDate) {
  // Today 15 June: the target 7 days back is an archive date; its range ends yesterday.
  planningTime = now - Duration::days(7);
  const auto state = makeState();
  state->onPlanningTimeChanged();
  ASSERT_EQ(archive.size(), 1u);
  EXPECT_EQ(archive[0]->start, DateTime::local(2024, 5, 31));
  EXPECT_EQ(archive[0]->end, DateTime::local(2024, 6, 14));
  answer(archive[0], forecastWithHours(1));
  // A page opened 10 days back: 18 to 2 days back; 8 days back stays; 17 days back loads again.
  planningTime = now - Duration::days(10);
  const auto other = makeState();
  other->onPlanningTimeChanged();
  ASSERT_EQ(archive.size(), 2u);
  EXPECT_EQ(archive[1]->start, DateTime::local(2024, 5, 28));
  EXPECT_EQ(archive[1]->end, DateTime::local(2024, 6, 13));
  answer(archive[1], forecastWithHours(1));
  planningTime = now - Duration::days(8);
  other->onPlanningTimeChanged();
  EXPECT_EQ(archive.size(), 2u);
  // 17 days back is noon on 29 May, 1.5 days after the range's start on 28 May and so within the
  // 2-day margin.
  planningTime = now - Duration::days(17);
  other->onPlanningTimeChanged();
  EXPECT_EQ(archive.size(), 3u);
  EXPECT_TRUE(live.empty());
}

TEST_F(WeatherPanelStateTest, PlanningTimeBackToLiveSwitchesFromTheArchive) {
  planningTime = now - Duration::days(10);
  const auto state = makeState();
  state->reloadForecast();
  answer(archive[0], forecastWithHours(1));
  planningTime = now;
  state->onPlanningTimeChanged();
  EXPECT_FALSE(state->showingArchive);
  // The key goes with the archive. If it stayed, a return to the same date could pass for the
  // range already loaded and fetch nothing.
  EXPECT_FALSE(state->archiveKey);
  ASSERT_EQ(live.size(), 1u);
  // A live date while live is shown only redraws.
  state->onPlanningTimeChanged();
  EXPECT_EQ(live.size(), 1u);
}

TEST_F(WeatherPanelStateTest, ThePanelDateRulesUntilThePlanningTimeMoves) {
  const DateTime panelDate = now - Duration::days(9);
  const auto state = makeState({.date = panelDate});
  EXPECT_EQ(state->effectiveForecastDate(), panelDate);
  state->reloadForecast();
  ASSERT_EQ(archive.size(), 1u);
  answer(archive[0], forecastWithHours(1));
  // planningTime itself has not changed; the notice alone ends the panel date's rule. The state
  // then follows planningTime, which is today, and so loads live.
  state->onPlanningTimeChanged();
  EXPECT_FALSE(state->followPanelDate);
  EXPECT_EQ(state->effectiveForecastDate(), planningTime);
  EXPECT_EQ(live.size(), 1u);
  // A new panel date rules again.
  state->updateConfig({.date = now - Duration::days(1)});
  EXPECT_TRUE(state->followPanelDate);
}

TEST_F(WeatherPanelStateTest, ModelChangeClearsALiveForecastAndForcesAReload) {
  const auto state = makeState();
  state->reloadForecast();
  answer(live[0], forecastWithHours(1, true));
  state->onModelChanged();
  // The forecast goes at once, before the new one answers, so nothing of the old model stays on
  // show during the load.
  EXPECT_FALSE(state->forecast);
  EXPECT_FALSE(state->cachedAt);
  EXPECT_TRUE(state->loading);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_TRUE(live[1]->force);
}

TEST_F(WeatherPanelStateTest, ModelChangeOnAnArchiveDateKeepsTheArchive) {
  planningTime = now - Duration::days(10);
  const auto state = makeState();
  state->reloadForecast();
  answer(archive[0], forecastWithHours(1));
  const int generation = state->requestGeneration;
  state->onModelChanged();
  EXPECT_TRUE(state->forecast);
  EXPECT_FALSE(state->loading);
  EXPECT_TRUE(state->showingArchive);
  EXPECT_EQ(archive.size(), 1u) << "the archive is the same for every model";
  ASSERT_EQ(live.size(), 1u) << "the new model's forecast is fetched, forced";
  EXPECT_TRUE(live[0]->force);
  answer(live[0], forecastWithHours(3));
  EXPECT_EQ(state->forecast->hours.size(), 1u) << "the archive stays shown";
  // The forced live fetch takes no new generation. A new one would make an archive load still
  // under way look outdated, and its answer would be dropped, which the next test rules out.
  EXPECT_EQ(state->requestGeneration, generation);
}

TEST_F(WeatherPanelStateTest, AModelChangeLetsAnArchiveLoadInFlightLand) {
  planningTime = now - Duration::days(10);
  const auto state = makeState();
  state->reloadForecast();
  state->onModelChanged();
  answer(archive[0], forecastWithHours(2));
  ASSERT_TRUE(state->forecast);
  EXPECT_FALSE(state->loadingHistory);
  EXPECT_TRUE(state->showingArchive);
}

TEST_F(WeatherPanelStateTest, ARestoredConnectionCountsAndReloadsWhatIsShownForced) {
  const auto state = makeState();
  state->reloadForecast();
  answer(live[0], forecastWithHours(1, true));
  state->onConnectivityRestored();
  EXPECT_EQ(state->reconnectCount, 1);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_TRUE(live[1]->force);

  // From here the archive is what is shown, so the next restored connection must repeat the
  // archive request and leave the live queue at 2.
  planningTime = now - Duration::days(10);
  state->onPlanningTimeChanged();
  answer(archive[0], forecastWithHours(1));
  state->onConnectivityRestored();
  EXPECT_EQ(state->reconnectCount, 2);
  EXPECT_EQ(archive.size(), 2u) << "the shown archive again, past its equal key";
  EXPECT_EQ(live.size(), 2u);
}

TEST_F(WeatherPanelStateTest, PlaceChangeForcesAReload) {
  const auto state = makeState();
  // No load came before this, so the forced request is due to the place change itself.
  state->onPlaceChanged();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_TRUE(live[0]->force);
}

TEST_F(WeatherPanelStateTest, DailyModeDropsPhotographyButKeepsAirQuality) {
  const auto photo = makeState({.timelineMode = WeatherTimelineGranularity::daily,
                                .initialCategory = WeatherForecastCategory::photography});
  photo->resetCategoryForDailyMode();
  EXPECT_EQ(photo->category, WeatherForecastCategory::all);
  const auto air = makeState({.timelineMode = WeatherTimelineGranularity::daily,
                              .initialCategory = WeatherForecastCategory::airQuality});
  air->resetCategoryForDailyMode();
  EXPECT_EQ(air->category, WeatherForecastCategory::airQuality);
  // Hourly keeps photography.
  const auto hourly = makeState({.initialCategory = WeatherForecastCategory::photography});
  hourly->resetCategoryForDailyMode();
  EXPECT_EQ(hourly->category, WeatherForecastCategory::photography);
}

TEST_F(WeatherPanelStateTest, ConfigurationUpdates) {
  const auto state = makeState({.initialCategory = WeatherForecastCategory::photography});
  state->category = WeatherForecastCategory::advanced;  // chosen in the view
  // An unchanged initial category keeps the view's choice; hourly to hidden only redraws.
  int before = redraws;
  state->updateConfig({.timelineMode = WeatherTimelineGranularity::hidden,
                       .initialCategory = WeatherForecastCategory::photography});
  EXPECT_EQ(state->category, WeatherForecastCategory::advanced);
  EXPECT_TRUE(live.empty());
  EXPECT_GT(redraws, before);
  // Into daily: a reload, and photography (from the new initial category) becomes all.
  state->updateConfig({.timelineMode = WeatherTimelineGranularity::daily,
                       .initialCategory = WeatherForecastCategory::basic});
  // The initial category itself changed, from photography to basic, so it replaces the advanced
  // that the view had picked.
  EXPECT_EQ(state->category, WeatherForecastCategory::basic);
  EXPECT_EQ(live.size(), 1u);
  // Same mode: nothing.
  before = redraws;
  state->updateConfig({.timelineMode = WeatherTimelineGranularity::daily,
                       .initialCategory = WeatherForecastCategory::basic});
  EXPECT_EQ(live.size(), 1u);
  // A configuration equal to the last one does not even redraw.
  EXPECT_EQ(redraws, before);
  // Out of daily: a reload.
  state->updateConfig({.timelineMode = WeatherTimelineGranularity::hourly,
                       .initialCategory = WeatherForecastCategory::basic});
  EXPECT_EQ(live.size(), 2u);
}

TEST_F(WeatherPanelStateTest, StartedStateFollowsTheModelAndThePlaceUntilItEnds) {
  // This local hides the fixture's place, which currentPlace() goes on returning. Setting the
  // shared place serves as the signal that makes the state reload.
  auto& place = common::PlanningContext::instance().place();
  auto& model = weatherModelChoice();
  auto state = makeState();
  state->start();
  ASSERT_EQ(live.size(), 1u);
  model.setValue(std::string("icon_seamless"));
  ASSERT_EQ(live.size(), 2u);
  EXPECT_TRUE(live[1]->force);
  place.setValue(common::GeoPoint{10, 20});
  EXPECT_EQ(live.size(), 3u);
  map::signalNetworkRestored();
  ASSERT_EQ(live.size(), 4u);
  EXPECT_TRUE(live[3]->force);
  EXPECT_EQ(state->reconnectCount, 1);
  // The end of the state must also end its subscriptions: three notices follow and the queue stays
  // at 4. The first two also leave the shared model and place empty for later tests.
  state.reset();
  model.setValue(std::nullopt);
  place.setValue(std::nullopt);
  map::signalNetworkRestored();
  EXPECT_EQ(live.size(), 4u);
}

}  // namespace
}  // namespace orvane::weather
