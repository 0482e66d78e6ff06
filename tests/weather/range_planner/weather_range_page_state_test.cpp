/*
 * Drives WeatherRangePageState, which keeps the chosen time window and loads the main forecast,
 * the model comparison and the overhead profiles for it. Every fetch ends in a Pending object that
 * waits until the test answers or fails it, so answers can arrive late, out of order or after the
 * page has closed. The usual path is to make a state, start a load, answer it, call rebuild to let
 * the two auxiliary requests start, and then read the state. Other tests cover the saved choices,
 * the event lists and the window arithmetic. The last group puts the standard fetches in place of
 * two fakes and talks to a local HTTP server.
 */
#include "weather/range_planner/weather_range_page_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <coroutine>
#include <deque>
#include <memory>
#include <set>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/listenable.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/range_planner/model_comparison_fetch.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runLoopFor;
using orvane::testing::runLoopUntil;

// A fetch the test answers when it likes, with what it was asked.
template <class T>
struct Pending {
  // Either a result or an error is set before the waiting coroutine goes on, and awaitPending
  // looks at the error first.
  std::optional<T> result;
  std::exception_ptr error;
  std::coroutine_handle<> waiter;
  // From here on the fields record what the fetch was asked for. A service fills in only those
  // that it has, and the rest keep their defaults.
  bool force = false;
  bool useDefault = false;
  std::optional<std::string> model;
  CloudProfileWindow window;
  DateTime first, last;

  // Never ready, so the fetch suspends every time and nothing goes on until the test says so.
  bool await_ready() const noexcept { return false; }
  // Keeps the handle of the suspended fetch. One handle is enough, as each request makes its own
  // Pending.
  void await_suspend(std::coroutine_handle<> handle) noexcept { waiter = handle; }
  void await_resume() const noexcept {}

  void answer(T value) {
    result = std::move(value);
    resume();
  }
  void fail(std::exception_ptr e) {
    error = std::move(e);
    resume();
  }
  void resume() {
    // Fails the test if nobody waits, which is the case when the same request is answered twice.
    ASSERT_TRUE(waiter);
    // The handle is cleared before the coroutine runs on, because a finished coroutine may not be
    // resumed again. TearDown uses the empty handle to skip requests already answered. The events
    // are processed afterwards so that work queued by the answer is done when answer or fail
    // returns.
    std::exchange(waiter, {}).resume();
    QCoreApplication::processEvents();
  }
};

// The coroutine holds its own share of the request, so the object it waits on stays alive even if
// the test drops the list. An error is rethrown here and reaches the state like that of a real
// fetch.
template <class T>
QCoro::Task<T> awaitPending(std::shared_ptr<Pending<T>> pending) {
  co_await *pending;
  if (pending->error) std::rethrow_exception(pending->error);
  co_return *pending->result;
}

using ForecastFetch = Pending<PointForecast>;
using ComparisonFetch = Pending<std::map<std::string, PointForecast>>;
using OverheadFetch = Pending<PressureProfileSet>;

// Adding a duration lets the list run past midnight: 12 hours from 18:00 on the 15th end at 05:00
// on the 16th. The cloud value also serves as a mark, by which a test can tell which of several
// answers was applied.
PointForecast forecastWithHours(int day, int fromHour, int count, double cloud = 0) {
  PointForecast forecast;
  for (int i = 0; i < count; ++i) {
    ForecastHour h;
    h.localTime = DateTime::local(2026, 6, day, fromHour) + Duration::hours(i);
    h.cloudTotal = cloud;
    h.sunAltitude = -30;
    forecast.hours.push_back(h);
  }
  return forecast;
}

// Holds the fakes and the state under test. The fakes read the fixture's fields at each call, so a
// test can change the place, the model or the time while a state is alive.
class RangeStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::reopenForTesting();
    // The remembered view outlives a single state, so a value left by another test would otherwise
    // decide which view a new page opens with.
    rememberedRangeCloudView() = RangeCloudView::cover;
  }
  // The state is destroyed first, so the answers below find the page closed. Each fetch still
  // waiting is then failed, which lets its coroutine run to the end and free its frame. With the
  // state gone, no new request can be added to a list while the loop walks over it.
  void TearDown() override {
    const auto stop = [](auto& list) {
      for (auto& pending : list) {
        if (pending->waiter) pending->fail(std::make_exception_ptr(std::runtime_error("test over")));
      }
    };
    state.reset();
    stop(forecasts);
    stop(comparisons);
    stop(overheads);
  }

  WeatherRangeServices services() {
    WeatherRangeServices s;
    s.currentPlace = [this] { return place; };
    s.planningTime = [this] { return now; };
    // The two numbers are the coordinates, which the tests do not check. The two flags are easy to
    // swap: the best-match flag comes before the force flag.
    s.fetchForecast = [this](double, double, bool useDefault, bool force) {
      auto pending = std::make_shared<ForecastFetch>();
      pending->force = force;
      pending->useDefault = useDefault;
      // The request is stored before the coroutine starts, so the test finds it at the back of the
      // list as soon as the load has been started.
      forecasts.push_back(pending);
      return awaitPending(pending);
    };
    // The refresh flag is stored as force, so that all three kinds of request can be checked in
    // the same way.
    s.fetchComparison = [this](DateTime first, DateTime last, bool refresh, double, double) {
      auto pending = std::make_shared<ComparisonFetch>();
      pending->first = first;
      pending->last = last;
      pending->force = refresh;
      comparisons.push_back(pending);
      return awaitPending(pending);
    };
    s.fetchOverhead = [this](std::optional<std::string> model, double, double, CloudProfileWindow window, bool force) {
      auto pending = std::make_shared<OverheadFetch>();
      pending->model = std::move(model);
      pending->window = window;
      pending->force = force;
      overheads.push_back(pending);
      return awaitPending(pending);
    };
    s.selectedModel = [this] { return selectedModel; };
    // Returns the events of one calendar day in the order in which the test listed them. Nothing
    // is sorted here, so a sorted result must come from the state. With no co_await inside, it
    // finishes without waiting.
    s.dayEvents = [this](DateTime day, double, double) -> QCoro::Task<std::vector<RangeEventOption>> {
      std::vector<RangeEventOption> out;
      for (const RangeEventOption& e : events) {
        if (e.time.year() == day.year() && e.time.month() == day.month() && e.time.day() == day.day()) out.push_back(e);
      }
      co_return out;
    };
    s.messages = [this] { return cards; };
    s.listenToPlace = [this](std::function<void()> listener) { return placeChanges.add(std::move(listener)); };
    s.listenToModel = [this](std::function<void()> listener) { return modelChanges.add(std::move(listener)); };
    s.listenToConnectivity = [this](std::function<void()> listener) {
      return connectivityChanges.add(std::move(listener));
    };
    return s;
  }

  // Assigning the new state deletes the one before it, so a reference from an earlier call may not
  // be used any more. No load is started here. The callback counts changes for the tests that
  // check how often the page is told.
  WeatherRangePageState& make() {
    state = std::make_unique<WeatherRangePageState>(services());
    state->onChanged = [this] { ++changes; };
    return *state;
  }

  // A state with its first forecast loaded over 21:00 .. 00:00.
  WeatherRangePageState& loaded() {
    // The window is set before the load, and the 12 hours of the answer, from 18:00 to 05:00,
    // cover it completely. After this, forecasts holds one request that is already answered.
    WeatherRangePageState& s = make();
    s.rangeStart = DateTime::local(2026, 6, 15, 21);
    s.rangeEnd = DateTime::local(2026, 6, 16, 0);
    platform::runDetached(s.refreshRangeForecast(false));
    forecasts.back()->answer(forecastWithHours(15, 18, 12));
    return s;
  }

  // The page's rebuild with a forecast: both auxiliary requests, then the frame.
  void rebuild() {
    state->scheduleModelComparison();
    state->scheduleOverheadProfiles();
    // The auxiliary requests are read only after this short run of the event loop. A test that
    // checks that nothing was fetched needs the wait as well, or it would pass too early.
    runLoopFor(std::chrono::milliseconds(5));
  }

  std::vector<std::string> issues() const {
    std::vector<std::string> out;
    for (const auto& entry : state->requestStatus.issues().issueLogEntries()) out.push_back(entry.message);
    return out;
  }

  std::shared_ptr<const common::AppLocalizations> cards = root::lookupCardMessages(common::parseLocaleName("en"));
  std::optional<common::GeoPoint> place = common::GeoPoint{47.4, 8.5};
  std::optional<std::string> selectedModel;
  // The planning time is fixed at 20:30. New windows therefore start at 20:00, and whether a saved
  // window is over is judged against this moment.
  DateTime now = DateTime::local(2026, 6, 15, 20, 30);
  std::vector<RangeEventOption> events;
  platform::ListenerList<> placeChanges;
  platform::ListenerList<> modelChanges;
  platform::ListenerList<> connectivityChanges;
  // Oldest request first, so back() is the newest and an index tells the order of the fetches. The
  // lists share ownership with the coroutines, and an answered request can still be inspected.
  std::deque<std::shared_ptr<ForecastFetch>> forecasts;
  std::deque<std::shared_ptr<ComparisonFetch>> comparisons;
  std::deque<std::shared_ptr<OverheadFetch>> overheads;
  std::unique_ptr<WeatherRangePageState> state;
  int changes = 0;
};

TEST_F(RangeStateTest, ANewPageStartsFromThePlanningHourWithItsInitialValues) {
  WeatherRangePageState& s = make();
  // The planning time of 20:30 is cut to the hour, and four hours later is midnight, which already
  // belongs to the 16th.
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 15, 20));
  EXPECT_EQ(s.rangeEnd, DateTime::local(2026, 6, 16, 0));
  EXPECT_EQ(s.target, WeatherRangeTarget::automatic);
  EXPECT_TRUE(s.loading);
  EXPECT_FALSE(s.refreshing);
  EXPECT_EQ(s.cloudView, RangeCloudView::cover);
  EXPECT_FALSE(s.compareModels);
  // The page reads the remembered view when it is created, so the value has to be set before the
  // next make.
  rememberedRangeCloudView() = RangeCloudView::overhead;
  EXPECT_EQ(make().cloudView, RangeCloudView::overhead);
}

TEST_F(RangeStateTest, ALoadAppliesTheForecastAndANewerLoadDropsAnOlderAnswer) {
  WeatherRangePageState& s = make();
  // An old failure is put into the log first. The empty log at the end then proves that a
  // successful load clears it.
  s.requestStatus.reportFailure(*cards, std::make_exception_ptr(std::logic_error("old")));
  platform::runDetached(s.refreshRangeForecast(false));
  platform::runDetached(s.refreshRangeForecast(false));
  ASSERT_EQ(forecasts.size(), 2u);
  // The newer load is answered first and marks its hours with 40. The older one lands afterwards
  // with 90 and must not replace them.
  forecasts[1]->answer(forecastWithHours(15, 18, 6, 40));
  forecasts[0]->answer(forecastWithHours(15, 18, 6, 90));
  ASSERT_TRUE(s.forecast);
  EXPECT_EQ(s.forecast->hours.front().cloudTotal, 40);
  EXPECT_FALSE(s.loading);
  EXPECT_FALSE(s.forecastCachedAt);
  EXPECT_TRUE(issues().empty());
}

TEST_F(RangeStateTest, ACachedForecastKeepsItsTimeAndWarnsOffline) {
  WeatherRangePageState& s = make();
  platform::runDetached(s.refreshRangeForecast(false));
  PointForecast cached = forecastWithHours(15, 18, 6);
  // A cached answer still counts as a success: it is applied and keeps the time of its fetch. In
  // addition it puts a warning into the log, where a fresh answer leaves none.
  cached.fromCache = true;
  cached.fetchedAt = DateTime::local(2026, 6, 15, 8);
  forecasts.back()->answer(cached);
  EXPECT_EQ(s.forecastCachedAt, DateTime::local(2026, 6, 15, 8));
  EXPECT_EQ(issues(), (std::vector<std::string>{cachedForecastWarningText(*cards)}));
}

TEST_F(RangeStateTest, AFailedLoadKeepsTheForecastAndReportsItsKind) {
  WeatherRangePageState& s = loaded();
  // Set by hand to look like a refresh by the user, so the test can see that a failure ends it as
  // well. Otherwise the page would go on showing a refresh that is over.
  s.refreshing = true;
  platform::runDetached(s.refreshRangeForecast(true));
  forecasts.back()->fail(std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "limit")));
  // The forecast from the first load stays, so the page has something to show along with the
  // error.
  EXPECT_TRUE(s.forecast);
  EXPECT_FALSE(s.loading);
  EXPECT_FALSE(s.refreshing);
  EXPECT_EQ(issues(), (std::vector<std::string>{quotaMessage(l10n::cards::Messages(*cards))}));
  platform::runDetached(s.refreshRangeForecast(false));
  forecasts.back()->fail(std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "no")));
  EXPECT_EQ(issues().back(), l10n::cards::Messages(*cards).weatherModelNoCoverage());
}

TEST_F(RangeStateTest, EachKindOfFailureAddsItsOwnErrorWithoutClearingTheLog) {
  const auto text = [this](common::FetchOutcome outcome) {
    return common::describeFetchOutcome([this](std::string_view key) { return cards->message(key); }, outcome);
  };
  std::exception_ptr badJson;
  // A real parse error is caught here, so the table checks the type that the JSON library throws,
  // not an imitation.
  try {
    (void)nlohmann::json::parse("{oops");
  } catch (...) {
    badJson = std::current_exception();
  }
  const l10n::cards::Messages messages(*cards);
  // Pairs each error with its text. The quota and coverage errors have messages of their own, the
  // others are mapped to a fetch outcome, and the plain logic_error stands for anything not
  // recognised.
  const std::pair<std::exception_ptr, std::string> table[] = {
      {std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::quota, "limit")),
       quotaMessage(messages)},
      {std::make_exception_ptr(ForecastServiceError(ForecastServiceError::Kind::noCoverage, "none")),
       messages.weatherModelNoCoverage()},
      {std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::server, "500")),
       text(common::FetchOutcome::server)},
      {std::make_exception_ptr(platform::TimeoutError(std::chrono::milliseconds(20000))),
       text(common::FetchOutcome::timeout)},
      {std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::unreachable, "http://x", std::nullopt,
                                                   "refused")),
       text(common::FetchOutcome::unreachable)},
      {badJson, text(common::FetchOutcome::badData)},
      {std::make_exception_ptr(std::logic_error("odd")), text(common::FetchOutcome::unknown)},
  };
  WeatherRangePageState& s = make();
  std::vector<std::string> expected;
  // The log is compared as a whole after each failure. After the third one, for instance, it must
  // hold three texts in order, so a failure that cleared the log or was added twice shows up at
  // once.
  for (const auto& [error, message] : table) {
    platform::runDetached(s.refreshRangeForecast(false));
    forecasts.back()->fail(error);
    expected.push_back(message);
    EXPECT_EQ(issues(), expected);
  }
  EXPECT_EQ(s.issues().issueLogWorstLevel(), common::CardSeverity::error);
}

TEST_F(RangeStateTest, CompareModeLoadsTheBestMatchAndTheModelPickerReloadsForced) {
  WeatherRangePageState& s = make();
  s.initialise();
  ASSERT_FALSE(forecasts.empty());
  EXPECT_FALSE(forecasts.back()->useDefault);
  EXPECT_FALSE(forecasts.back()->force);
  // Switching to comparison loads the main forecast again with the best match, but does not bypass
  // the cache. A change of the model or the place, below, does bypass it.
  s.setRangeCompare(true);
  EXPECT_TRUE(forecasts.back()->useDefault);
  EXPECT_FALSE(forecasts.back()->force);
  const std::size_t before = forecasts.size();
  modelChanges.notify();
  // Exactly one more request: a change may not start two loads for the same event.
  ASSERT_EQ(forecasts.size(), before + 1);
  EXPECT_TRUE(forecasts.back()->force);
  placeChanges.notify();
  ASSERT_EQ(forecasts.size(), before + 2);
  EXPECT_TRUE(forecasts.back()->force);
}

TEST_F(RangeStateTest, TheComparisonRunsOncePerPlaceAndDatesAndOnlyItsNewestAnswerLands) {
  WeatherRangePageState& s = loaded();
  rebuild();
  EXPECT_TRUE(comparisons.empty());  // compare mode off
  // The field is set directly, not through setRangeCompare, so no new main forecast comes in
  // between and only the comparison is under test.
  s.compareModels = true;
  rebuild();
  ASSERT_EQ(comparisons.size(), 1u);
  // The window's first and last whole hour: an end at midnight keeps one date.
  EXPECT_EQ(comparisons[0]->first, DateTime::local(2026, 6, 15, 21));
  EXPECT_EQ(comparisons[0]->last, DateTime::local(2026, 6, 15, 23));
  // Moving the window within the same dates fetches nothing.
  s.rangeStart = DateTime::local(2026, 6, 15, 22);
  rebuild();
  EXPECT_EQ(comparisons.size(), 1u);
  // An end at 00:10 adds the next date: a new fetch, and the first answer is late.
  s.rangeEnd = DateTime::local(2026, 6, 16, 0, 10);
  rebuild();
  ASSERT_EQ(comparisons.size(), 2u);
  EXPECT_EQ(comparisons[1]->last, DateTime::local(2026, 6, 16, 0));
  // The second request is answered before the first. The map may then hold the newer model only;
  // merging both answers would give two entries.
  comparisons[1]->answer({{"gfs_seamless", forecastWithHours(15, 21, 4, 10)}});
  comparisons[0]->answer({{"icon_seamless", forecastWithHours(15, 21, 4, 10)}});
  ASSERT_EQ(s.modelForecasts.size(), 1u);
  EXPECT_TRUE(s.modelForecasts.contains("gfs_seamless"));
  // A failure is silent.
  s.rangeEnd = DateTime::local(2026, 6, 16, 3);
  s.rangeStart = DateTime::local(2026, 6, 16, 1);
  rebuild();
  comparisons.back()->fail(std::make_exception_ptr(std::runtime_error("down")));
  EXPECT_TRUE(s.modelForecasts.empty());
  EXPECT_TRUE(issues().empty());
}

TEST_F(RangeStateTest, TheOverheadColumnFollowsItsKey) {
  selectedModel = "icon_seamless";
  WeatherRangePageState& s = loaded();
  rebuild();
  EXPECT_TRUE(overheads.empty());  // cover view
  s.setRangeCloudView(RangeCloudView::overhead);
  rebuild();
  ASSERT_EQ(overheads.size(), 1u);
  EXPECT_EQ(overheads[0]->model, "icon_seamless");
  // The profile request must ask for humidity, as the overhead pictures are drawn from it.
  EXPECT_TRUE(overheads[0]->window.humidity);
  // The request is made by whole dates: a window from 21:00 to midnight touches only the 15th and
  // has no end date. The elevation of 410 serves as a mark for this answer.
  EXPECT_EQ(overheads[0]->window.startDate, DateTime::local(2026, 6, 15));
  EXPECT_FALSE(overheads[0]->window.endDate);  // one date only
  EXPECT_TRUE(s.overheadLoading);
  PressureProfileSet set;
  set.elevation = 410;
  overheads[0]->answer(set);
  ASSERT_TRUE(s.overheadProfile);
  EXPECT_EQ(s.overheadProfile->elevation, 410);
  EXPECT_FALSE(s.overheadLoading);
  // Cover and back to overhead with nothing else changed: no new fetch.
  s.setRangeCloudView(RangeCloudView::cover);
  rebuild();
  s.setRangeCloudView(RangeCloudView::overhead);
  rebuild();
  EXPECT_EQ(overheads.size(), 1u);
  // Two dates: an end date.
  s.rangeEnd = DateTime::local(2026, 6, 16, 0, 10);
  rebuild();
  ASSERT_EQ(overheads.size(), 2u);
  EXPECT_EQ(overheads[1]->window.endDate, DateTime::local(2026, 6, 16));
  overheads[1]->fail(std::make_exception_ptr(std::runtime_error("down")));
  // The set loaded for one date is not kept for two. After the failure no profile remains and the
  // failed flag is on.
  EXPECT_FALSE(s.overheadProfile);
  EXPECT_FALSE(s.overheadLoading);
  EXPECT_TRUE(s.overheadFailed);
}

TEST_F(RangeStateTest, CompareModeFetchesThreeProfilesAndFailsOnlyWhenNoneArrives) {
  WeatherRangePageState& s = loaded();
  s.setRangeCloudView(RangeCloudView::overhead);
  rebuild();
  ASSERT_EQ(overheads.size(), 1u);
  overheads[0]->answer(PressureProfileSet{});
  s.setRangeCompare(true);  // the key changes from the model to "compare"
  rebuild();
  // The list keeps growing through the test: request 0 is the single model, 1 to 3 are the
  // comparison, 4 is the single model again and 5 to 7 the second comparison.
  ASSERT_EQ(overheads.size(), 4u);
  EXPECT_EQ(overheads[1]->model, "gfs_seamless");
  EXPECT_EQ(overheads[2]->model, "icon_seamless");
  EXPECT_EQ(overheads[3]->model, "ecmwf_ifs025");
  overheads[1]->answer(PressureProfileSet{});
  overheads[2]->fail(std::make_exception_ptr(std::runtime_error("down")));
  // Two of the three have ended, one of them with an error, but loading lasts until the last one
  // is in.
  EXPECT_TRUE(s.overheadLoading);
  overheads[3]->answer(PressureProfileSet{});
  EXPECT_FALSE(s.overheadLoading);
  // One failure out of three only leaves a gap in the map. The failed flag needs all three to
  // fail, as the second round below shows.
  EXPECT_FALSE(s.overheadFailed);
  EXPECT_EQ(s.overheadProfiles.size(), 2u);
  EXPECT_FALSE(s.overheadProfiles.contains("icon_seamless"));

  s.setRangeCompare(false);  // back to the selected model
  rebuild();
  ASSERT_EQ(overheads.size(), 5u);
  // No model is selected in this test, so the request carries none.
  EXPECT_FALSE(overheads[4]->model);
  s.setRangeCompare(true);
  rebuild();
  ASSERT_EQ(overheads.size(), 8u);
  for (std::size_t i = 5; i < 8; ++i) overheads[i]->fail(std::make_exception_ptr(std::runtime_error("down")));
  EXPECT_TRUE(s.overheadFailed);
  EXPECT_TRUE(s.overheadProfiles.empty());
}

TEST_F(RangeStateTest, WithoutAPlanningPointNeitherAuxiliaryFetchStarts) {
  WeatherRangePageState& s = loaded();
  // The place is taken away after the main forecast has loaded. So the missing place, not a
  // missing forecast, is what holds both fetches back.
  place.reset();
  s.compareModels = true;
  s.cloudView = RangeCloudView::overhead;
  rebuild();
  EXPECT_TRUE(comparisons.empty());
  EXPECT_TRUE(overheads.empty());
}

TEST_F(RangeStateTest, RefreshRefetchesBothAuxiliaryDataSetsForced) {
  WeatherRangePageState& s = loaded();
  s.compareModels = true;
  s.cloudView = RangeCloudView::overhead;
  rebuild();
  ASSERT_EQ(comparisons.size(), 1u);
  ASSERT_EQ(overheads.size(), 3u);
  EXPECT_FALSE(comparisons[0]->force);
  // A refresh does several things before any answer arrives: it marks the page as refreshing,
  // forces the main forecast, and makes the auxiliary answers still under way count as outdated.
  platform::runDetached(s.requestRefresh());
  EXPECT_TRUE(s.refreshing);
  EXPECT_TRUE(forecasts.back()->force);
  // Answers of the fetches before the refresh are dropped.
  comparisons[0]->answer({{"gfs_seamless", forecastWithHours(15, 21, 4)}});
  EXPECT_TRUE(s.modelForecasts.empty());
  // The refreshing mark ends with the main forecast and does not wait for the auxiliary data,
  // which is requested only by the rebuild that follows.
  forecasts.back()->answer(forecastWithHours(15, 18, 12));
  EXPECT_FALSE(s.refreshing);
  rebuild();
  ASSERT_EQ(comparisons.size(), 2u);
  EXPECT_TRUE(comparisons[1]->force);
  // Requests 0 to 2 belong to the time before the refresh and 3 to 5 to the forced round after it.
  ASSERT_EQ(overheads.size(), 6u);
  EXPECT_TRUE(overheads[3]->force);
  // The force flags are taken once.
  EXPECT_FALSE(s.comparisonForce);
  EXPECT_FALSE(s.overheadForce);
}

TEST_F(RangeStateTest, AnAnswerAfterThePageClosedIsDropped) {
  WeatherRangePageState& s = loaded();
  s.compareModels = true;
  s.cloudView = RangeCloudView::overhead;
  rebuild();
  platform::runDetached(s.refreshRangeForecast(false));
  // From here on s refers to a destroyed object and is not used again. At this point the main
  // forecast, the comparison and three profiles are still waiting.
  state.reset();
  // Each answer resumes a coroutine whose page is gone. The test has no value to compare: it
  // passes if none of them touches the destroyed state.
  forecasts.back()->answer(forecastWithHours(15, 18, 12));
  comparisons.back()->answer({});
  for (auto& pending : overheads) pending->answer(PressureProfileSet{});
  SUCCEED();
}

TEST_F(RangeStateTest, APickedEventSetsItsEndAndKeepsTheWindowOpen) {
  WeatherRangePageState& s = make();
  struct Case {
    const char* name;
    bool isStart;
    RangeEventOption entry;
    DateTime expectedStart, expectedEnd;
    std::optional<EventType> startEvent, endEvent;
  };
  const DateTime sunset = DateTime::local(2026, 6, 15, 21, 30);
  const DateTime sunrise = DateTime::local(2026, 6, 16, 5, 30);
  // Every case starts from a window of 19:00 (moonrise) to 21:30 (sunset). A start at 05:30 the
  // next day lies after that end, so the end moves to 06:30, one hour later, and loses its event.
  // An end at 19:00 equals the start, so the start moves back to 18:00 and loses its event. Where
  // the order holds, the other end stays untouched.
  const Case cases[] = {
      {"start before end", true, {DateTime::local(2026, 6, 15, 20), EventType::GoldenSet},
       DateTime::local(2026, 6, 15, 20), sunset, EventType::GoldenSet, EventType::Sunset},
      // Sunrise as the start while the end is the evening's sunset: the end follows.
      {"start after end", true, {sunrise, EventType::Sunrise}, sunrise, sunrise + Duration::hours(1),
       EventType::Sunrise, std::nullopt},
      {"end equal to start", false, {DateTime::local(2026, 6, 15, 19), EventType::CivilSet},
       DateTime::local(2026, 6, 15, 18), DateTime::local(2026, 6, 15, 19), std::nullopt, EventType::CivilSet},
      {"end after start", false, {sunrise, EventType::Sunrise}, DateTime::local(2026, 6, 15, 19), sunrise,
       EventType::Moonrise, EventType::Sunrise},
  };
  for (const Case& c : cases) {
    // applyRangeEvent can change all four fields, so each case sets all of them again.
    s.rangeStart = DateTime::local(2026, 6, 15, 19);
    s.rangeEnd = sunset;
    s.startEvent = EventType::Moonrise;
    s.endEvent = EventType::Sunset;
    s.applyRangeEvent(c.entry, c.isStart);
    EXPECT_EQ(s.rangeStart, c.expectedStart) << c.name;
    EXPECT_EQ(s.rangeEnd, c.expectedEnd) << c.name;
    EXPECT_EQ(s.startEvent, c.startEvent) << c.name;
    EXPECT_EQ(s.endEvent, c.endEvent) << c.name;
  }
}

TEST_F(RangeStateTest, ShiftingDaysMovesBothEndsByWholeDaysAndForgetsTheEvents) {
  WeatherRangePageState& s = make();
  s.rangeStart = DateTime::local(2026, 6, 15, 21);
  s.rangeEnd = DateTime::local(2026, 6, 16, 1);
  s.startEvent = EventType::Sunset;
  s.endEvent = EventType::Moonset;
  const int before = changes;
  s.shiftRangeDays(2);
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 17, 21));
  EXPECT_EQ(s.rangeEnd, DateTime::local(2026, 6, 18, 1));
  // The events are dropped because sunset or moonset falls at another time on another day, so the
  // kept clock times no longer match them.
  EXPECT_FALSE(s.startEvent);
  EXPECT_FALSE(s.endEvent);
  // Both ends and both events change, but the page is told once.
  EXPECT_EQ(changes, before + 1);
  s.shiftRangeDays(-1);
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 16, 21));
}

TEST_F(RangeStateTest, TheChoicesRoundTripThroughThePreferences) {
  WeatherRangePageState& s = make();
  s.rangeStart = DateTime::local(2026, 6, 15, 21, 15);
  s.rangeEnd = DateTime::local(2026, 6, 16, 1);
  s.startEvent = EventType::Sunset;
  // Each of these two calls saves the choices, including the window and the event that were set
  // directly on the fields above.
  s.setRangeTarget(WeatherRangeTarget::milkyWay);
  s.setRangeCloudView(RangeCloudView::overhead);  // two quick saves: both land, in order
  platform::Preferences& store = platform::Preferences::instance();
  EXPECT_EQ(store.getString(kRangeStartKey), DateTime::local(2026, 6, 15, 21, 15).toIso8601String());
  EXPECT_EQ(store.getString(kRangeStartEventKey), "Sunset");
  // An unset choice has no key at all instead of an empty value. The same goes for comparison,
  // which is stored as 1 when on and is missing when off.
  EXPECT_FALSE(store.containsKey(kRangeEndEventKey));
  EXPECT_EQ(store.getString(kRangeTargetKey), "milkyWay");
  EXPECT_EQ(store.getString(kRangeCloudViewKey), "overhead");
  EXPECT_FALSE(store.containsKey(kRangeCompareKey));
  s.compareModels = true;
  s.saveRangeChoices();
  EXPECT_EQ(store.getString(kRangeCompareKey), "1");

  // Set back to cover, so that the overhead view of the new page can only come from the stored
  // choice.
  rememberedRangeCloudView() = RangeCloudView::cover;
  WeatherRangePageState& again = make();
  // Loading the choices also updates the remembered view, which the next page opens with.
  platform::runDetached(again.loadRangeChoices());
  EXPECT_EQ(again.rangeStart, DateTime::local(2026, 6, 15, 21, 15));
  EXPECT_EQ(again.rangeEnd, DateTime::local(2026, 6, 16, 1));
  EXPECT_EQ(again.startEvent, EventType::Sunset);
  EXPECT_FALSE(again.endEvent);
  EXPECT_EQ(again.target, WeatherRangeTarget::milkyWay);
  EXPECT_EQ(again.cloudView, RangeCloudView::overhead);
  EXPECT_EQ(rememberedRangeCloudView(), RangeCloudView::overhead);
  EXPECT_TRUE(again.compareModels);
  ASSERT_FALSE(forecasts.empty());  // a restored compare mode loads again, with the best match
  EXPECT_TRUE(forecasts.back()->useDefault);

  // Saving with comparison off must remove the key written earlier, or the next page would turn
  // comparison on again.
  again.compareModels = false;
  again.saveRangeChoices();
  EXPECT_FALSE(store.containsKey(kRangeCompareKey));
}

TEST_F(RangeStateTest, AnOldSavedWindowMovesForwardToTodayWithoutItsEvents) {
  platform::Preferences& store = platform::Preferences::instance();
  store.setString(kRangeStartKey, DateTime::local(2026, 6, 10, 21).toIso8601String());
  store.setString(kRangeEndKey, DateTime::local(2026, 6, 11, 1).toIso8601String());
  store.setString(kRangeStartEventKey, "Sunset");
  store.setString(kRangeTargetKey, "nonsense");
  WeatherRangePageState& s = make();
  platform::runDetached(s.loadRangeChoices());
  // The saved window ended on the 11th, before the planning time, so it moves by five whole days:
  // 10 June 21:00 to 15 June 21:00, and its end from the 11th to the 16th. The sunset event is
  // dropped with the move, and the unknown target falls back to automatic.
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 15, 21));
  EXPECT_EQ(s.rangeEnd, DateTime::local(2026, 6, 16, 1));
  EXPECT_FALSE(s.startEvent);
  EXPECT_EQ(s.target, WeatherRangeTarget::automatic);
  // A window ending after the planning time is taken as it is.
  store.setString(kRangeEndKey, DateTime::local(2026, 6, 15, 20, 31).toIso8601String());
  store.setString(kRangeStartKey, DateTime::local(2026, 6, 15, 19).toIso8601String());
  platform::runDetached(s.loadRangeChoices());
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 15, 19));
  // The event is back because the first load dropped it from the state only. The stored key is
  // still there, and this window is not moved.
  EXPECT_EQ(s.startEvent, EventType::Sunset);
}

TEST_F(RangeStateTest, AnOldWindowMovedOverAClockChangeKeepsItsClockTimes) {
  // The zone has to be set before the test makes its first local time, since local times are
  // worked out in it.
  orvane::testing::ScopedTimeZone zone("Europe/Zurich");
  // Saved before the spring change of 29 March, restored after it.
  now = DateTime::local(2026, 3, 30, 20, 30);
  platform::Preferences& store = platform::Preferences::instance();
  store.setString(kRangeStartKey, DateTime::local(2026, 3, 27, 19).toIso8601String());
  store.setString(kRangeEndKey, DateTime::local(2026, 3, 27, 23).toIso8601String());
  WeatherRangePageState& s = make();
  platform::runDetached(s.loadRangeChoices());
  // Three calendar days are added, not 72 hours. The night of the change has one hour less, so 72
  // hours after 19:00 on the 27th it is already 20:00 on the 30th, and the end would land at
  // midnight on the 31st.
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 3, 30, 19));
  EXPECT_EQ(s.rangeEnd, DateTime::local(2026, 3, 30, 23));
}

TEST_F(RangeStateTest, TheEventListsHoldTheDayAndTheNextMorning) {
  // The list is deliberately out of order and has two events around noon, to check the sorting and
  // the limit of the next morning.
  events = {{DateTime::local(2026, 6, 15, 21, 30), EventType::Sunset},
            {DateTime::local(2026, 6, 15, 5, 30), EventType::Sunrise},
            {DateTime::local(2026, 6, 16, 5, 31), EventType::Sunrise},
            {DateTime::local(2026, 6, 16, 11, 59), EventType::Moonset},
            {DateTime::local(2026, 6, 16, 12, 0), EventType::Moonrise}};
  WeatherRangePageState& s = make();
  const auto types = [](const std::vector<RangeEventOption>& list) {
    std::vector<EventType> out;
    for (const auto& e : list) out.push_back(e.type);
    return out;
  };
  // The time of day in the argument does not matter: the sunrise at 05:30 is listed even though
  // 21:00 is passed in.
  const auto day = orvane::testing::runTask(s.listRangeEvents(DateTime::local(2026, 6, 15, 21), false));
  EXPECT_EQ(types(day), (std::vector<EventType>{EventType::Sunrise, EventType::Sunset}));
  const auto withMorning = orvane::testing::runTask(s.listRangeEvents(DateTime::local(2026, 6, 15, 21), true));
  // The next day counts up to noon but without it: the moonset at 11:59 is in, the moonrise at
  // 12:00 is out.
  EXPECT_EQ(types(withMorning), (std::vector<EventType>{EventType::Sunrise, EventType::Sunset, EventType::Sunrise,
                                                        EventType::Moonset}));
  // Without a place no events can be worked out, and the result is an empty list, not an error.
  place.reset();
  EXPECT_TRUE(orvane::testing::runTask(s.listRangeEvents(DateTime::local(2026, 6, 15, 21), true)).empty());
}

TEST(RangeWindowTest, TheDefaultWindowRunsFromTheWholeHourToTheWholeHourFourHoursLater) {
  struct Case {
    DateTime now, start, end;
  };
  // The minutes are cut off, never rounded up: 23:59:59 still starts at 23:00. Counting four hours
  // from there carries the end over midnight to 03:00.
  const Case cases[] = {
      {DateTime::local(2026, 6, 15, 21, 37), DateTime::local(2026, 6, 15, 21), DateTime::local(2026, 6, 16, 1)},
      {DateTime::local(2026, 6, 15, 0, 0), DateTime::local(2026, 6, 15, 0), DateTime::local(2026, 6, 15, 4)},
      {DateTime::local(2026, 6, 15, 23, 59, 59), DateTime::local(2026, 6, 15, 23), DateTime::local(2026, 6, 16, 3)},
  };
  for (const Case& c : cases) {
    const auto [start, end] = defaultRangeWindow(c.now);
    EXPECT_EQ(start, c.start) << c.now.toIso8601String();
    EXPECT_EQ(end, c.end) << c.now.toIso8601String();
  }
}

TEST_F(RangeStateTest, TheNetworkComingBackReloadsAllThreeDataSetsBypassingTheCaches) {
  WeatherRangePageState& s = make();
  s.initialise();
  ASSERT_EQ(forecasts.size(), 1u);
  forecasts[0]->answer(forecastWithHours(15, 18, 12));
  // Both switches are set on the fields directly, so the only main forecast so far is the one from
  // initialise and the counts below stay simple.
  s.compareModels = true;
  s.cloudView = RangeCloudView::overhead;
  rebuild();
  ASSERT_EQ(comparisons.size(), 1u);
  ASSERT_EQ(overheads.size(), 3u);
  connectivityChanges.notify();
  ASSERT_EQ(forecasts.size(), 2u);
  EXPECT_TRUE(forecasts[1]->force);
  EXPECT_TRUE(s.comparisonForce);
  EXPECT_TRUE(s.overheadForce);
  // Clearing the keys makes the next rebuild see a change although place, dates and mode are the
  // same. Without that the force flags would wait and nothing would be fetched.
  EXPECT_FALSE(s.comparisonKey);
  EXPECT_FALSE(s.overheadKey);
  // What was under way before is dropped when it lands.
  comparisons[0]->answer({{"gfs_seamless", forecastWithHours(15, 21, 4)}});
  // These are the three profile requests from before the connection came back. Their answers
  // succeed, yet they must leave the map empty.
  for (std::size_t i = 0; i < 3; ++i) overheads[i]->answer(PressureProfileSet{});
  EXPECT_TRUE(s.modelForecasts.empty());
  EXPECT_TRUE(s.overheadProfiles.empty());
  forecasts[1]->answer(forecastWithHours(15, 18, 12));
  rebuild();
  ASSERT_EQ(comparisons.size(), 2u);
  EXPECT_TRUE(comparisons[1]->force);
  ASSERT_EQ(overheads.size(), 6u);
  EXPECT_TRUE(overheads[5]->force);
}

TEST_F(RangeStateTest, AReloadForANewPlaceRefetchesTheOverheadWithoutBypassingItsCache) {
  WeatherRangePageState& s = loaded();
  s.setRangeCloudView(RangeCloudView::overhead);
  rebuild();
  ASSERT_EQ(overheads.size(), 1u);
  overheads[0]->answer(PressureProfileSet{});
  // Not a refresh of the user: the overhead force flag keeps its value.
  platform::runDetached(s.refreshRangeForecast(true));
  EXPECT_FALSE(s.overheadForce);
  forecasts.back()->answer(forecastWithHours(15, 18, 12));
  rebuild();
  ASSERT_EQ(overheads.size(), 2u);
  EXPECT_FALSE(overheads[1]->force);
  // A main forecast that lands after a newer load started is ignored.
  platform::runDetached(s.refreshRangeForecast(false));
  platform::runDetached(s.refreshRangeForecast(false));
  const std::size_t n = forecasts.size();
  // Here the older load is answered first, while the newer one is still open. The value stays at 0
  // from the load before, so an outdated answer is dropped even when no newer one has landed yet.
  forecasts[n - 2]->answer(forecastWithHours(15, 18, 12, 90));
  EXPECT_EQ(s.forecast->hours.front().cloudTotal, 0);
  forecasts[n - 1]->answer(forecastWithHours(15, 18, 12, 30));
  EXPECT_EQ(s.forecast->hours.front().cloudTotal, 30);
}

TEST_F(RangeStateTest, TheChoicesAreWrittenKeyByKeyInTheirOrder) {
  WeatherRangePageState& s = make();
  s.rangeStart = DateTime::local(2026, 6, 15, 21, 15);
  s.rangeEnd = DateTime::local(2026, 6, 16, 1);
  s.endEvent = EventType::AstronomicalRise;
  s.target = WeatherRangeTarget::automatic;
  // The list is compared with its order and with its missing values, where an empty entry stands
  // for a key without a value. The loops below rely on the positions: 4 is the target, 5 the view
  // and 6 the comparison.
  const RangeChoiceEntries expected{
      {"weather_range_start", DateTime::local(2026, 6, 15, 21, 15).toIso8601String()},
      {"weather_range_end", DateTime::local(2026, 6, 16, 1).toIso8601String()},
      {"weather_range_start_event", std::nullopt},
      {"weather_range_end_event", "AstronomicalRise"},
      {"weather_range_target", "auto"},
      {"weather_range_cloud_view", "cover"},
      {"weather_range_compare", std::nullopt},
  };
  EXPECT_EQ(s.rangeChoices(), expected);
  // Each target and view by its member name.
  const std::pair<WeatherRangeTarget, const char*> targets[] = {{WeatherRangeTarget::automatic, "auto"},
                                                                {WeatherRangeTarget::sun, "sun"},
                                                                {WeatherRangeTarget::moon, "moon"},
                                                                {WeatherRangeTarget::milkyWay, "milkyWay"}};
  for (const auto& [target, name] : targets) {
    s.target = target;
    EXPECT_EQ(s.rangeChoices()[4].second, name);
  }
  s.cloudView = RangeCloudView::overhead;
  s.compareModels = true;
  EXPECT_EQ(s.rangeChoices()[5].second, "overhead");
  EXPECT_EQ(s.rangeChoices()[6].second, "1");
}

TEST_F(RangeStateTest, ASavedWindowThatIsNotLaterAtItsEndOrUnreadableLeavesTheDefaultWindow) {
  struct Case {
    const char* start;
    const char* end;
  };
  const std::string at21 = DateTime::local(2026, 6, 15, 21).toIso8601String();
  const std::string at20 = DateTime::local(2026, 6, 15, 20).toIso8601String();
  // The first two windows are readable but do not end later than they start: one has equal ends,
  // the other ends an hour before its start.
  const Case cases[] = {{at21.c_str(), at21.c_str()}, {at21.c_str(), at20.c_str()}, {"", at21.c_str()},
                        {at20.c_str(), "tonight"}};
  platform::Preferences& store = platform::Preferences::instance();
  for (const Case& c : cases) {
    store.setString(kRangeStartKey, c.start);
    store.setString(kRangeEndKey, c.end);
    store.setString(kRangeCloudViewKey, "sideways");
    // A new page for each case starts with the default window, so nothing restored by an earlier
    // case can hide a mistake in this one.
    WeatherRangePageState& s = make();
    platform::runDetached(s.loadRangeChoices());
    // The default for the planning time of 20:30 is 20:00 to midnight. Both ends must be the
    // default ones, so a readable half of a bad pair is not used. The unknown view falls back to
    // cover.
    EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 15, 20)) << c.start << " " << c.end;
    EXPECT_EQ(s.rangeEnd, DateTime::local(2026, 6, 16, 0)) << c.start << " " << c.end;
    EXPECT_EQ(s.cloudView, RangeCloudView::cover);
  }
}

TEST_F(RangeStateTest, RestoringCompareClearsTheOverheadKeyOnlyWhenItChangesTheSwitch) {
  platform::Preferences& store = platform::Preferences::instance();
  WeatherRangePageState& s = make();
  // The text is a mark and not a real key. If it is still there after loading, the load did not
  // clear the key.
  s.overheadKey = "before";
  platform::runDetached(s.loadRangeChoices());  // nothing saved: compare stays off
  EXPECT_EQ(s.overheadKey, "before");
  EXPECT_TRUE(forecasts.empty());
  store.setString(kRangeCompareKey, "1");
  platform::runDetached(s.loadRangeChoices());
  EXPECT_TRUE(s.compareModels);
  // Turning comparison on changes which profiles are needed, so the key is cleared and the main
  // forecast is loaded with the best match.
  EXPECT_FALSE(s.overheadKey);
  ASSERT_EQ(forecasts.size(), 1u);
  EXPECT_TRUE(forecasts[0]->useDefault);
  s.overheadKey = "again";
  // The stored value is 1 again, but the switch is already on. Nothing changes, so the profiles at
  // hand stay valid.
  platform::runDetached(s.loadRangeChoices());
  EXPECT_EQ(s.overheadKey, "again");
}

TEST_F(RangeStateTest, APickedDateMovesTheWindowByWholeDaysAndTheSameDateChangesNothing) {
  platform::Preferences& store = platform::Preferences::instance();
  WeatherRangePageState& s = make();
  s.rangeStart = DateTime::local(2026, 6, 15, 21);
  s.rangeEnd = DateTime::local(2026, 6, 16, 1);
  s.startEvent = EventType::Sunset;
  const int before = changes;
  // Picking the date the window already starts on must have no effect at all: the event stays, the
  // page is not told and nothing is saved.
  s.applyPickedRangeDate(DateTime::local(2026, 6, 15));
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 15, 21));
  EXPECT_EQ(s.startEvent, EventType::Sunset);
  EXPECT_EQ(changes, before);
  EXPECT_FALSE(store.containsKey(kRangeStartKey));
  // The shift is the number of days between the old and the new start date, here two, and applies
  // to both ends. The window keeps its length and may still cross midnight.
  s.applyPickedRangeDate(DateTime::local(2026, 6, 17));
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 17, 21));
  EXPECT_EQ(s.rangeEnd, DateTime::local(2026, 6, 18, 1));
  EXPECT_FALSE(s.startEvent);
  EXPECT_EQ(store.getString(kRangeStartKey), DateTime::local(2026, 6, 17, 21).toIso8601String());
  // An earlier date works the same way, with a shift of minus three days from the 17th.
  s.applyPickedRangeDate(DateTime::local(2026, 6, 14));
  EXPECT_EQ(s.rangeStart, DateTime::local(2026, 6, 14, 21));
}

TEST_F(RangeStateTest, TheStartSheetOffersTheDayAndTheEndSheetWhatFollowsTheStart) {
  events = {{DateTime::local(2026, 6, 15, 21, 30), EventType::Sunset},
            {DateTime::local(2026, 6, 15, 5, 30), EventType::Sunrise},
            {DateTime::local(2026, 6, 15, 22, 0), EventType::CivilSet},
            {DateTime::local(2026, 6, 16, 5, 12), EventType::Sunrise},
            {DateTime::local(2026, 6, 16, 21, 31), EventType::Sunset}};
  WeatherRangePageState& s = make();
  // The start lies exactly on the civil set at 22:00, which tests the limit of the list for the
  // end.
  s.rangeStart = DateTime::local(2026, 6, 15, 22);
  const auto types = [](const std::vector<RangeEventOption>& list) {
    std::vector<EventType> out;
    for (const auto& e : list) out.push_back(e.type);
    return out;
  };
  EXPECT_EQ(types(orvane::testing::runTask(s.startEventOptions())),
            (std::vector<EventType>{EventType::Sunrise, EventType::Sunset, EventType::CivilSet}));
  // Later than the start only: the civil set at the start itself is not offered.
  const auto end = orvane::testing::runTask(s.endEventOptions());
  // Of the five events, two are before the start and one is at it. The sunset on the 16th comes
  // after noon and so is outside the next morning. Only the sunrise at 05:12 remains.
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].time, DateTime::local(2026, 6, 16, 5, 12));
}

TEST(RangeDayEventsTest, TheSunAndMoonEventsOfADayComeInTimeOrderAndAPolarDayHasNoSunEvents) {
  // The hours checked for Zurich are local clock times and hold only in this zone. The two
  // northern places are computed in the same zone, so only their event types are compared.
  orvane::testing::ScopedTimeZone zone("Europe/Zurich");
  const WeatherRangeServices standard = WeatherRangeServices::standard(nullptr);
  const auto typesAt = [&](double latitude, double longitude) {
    std::vector<RangeEventOption> options =
        orvane::testing::runTask(standard.dayEvents(DateTime::local(2026, 6, 15), latitude, longitude));
    std::set<EventType> types;
    // The set answers whether a type occurs at all, while the list is kept for checking the times.
    // Moon events may be in both and are ignored by the checks.
    for (const RangeEventOption& option : options) types.insert(option.type);
    return std::pair(options, types);
  };
  const std::set<EventType> sunTypes{EventType::AstronomicalRise, EventType::CivilRise, EventType::BlueRise,
                                     EventType::Sunrise, EventType::GoldenRise, EventType::GoldenSet,
                                     EventType::Sunset, EventType::BlueSet, EventType::CivilSet,
                                     EventType::AstronomicalSet};
  // Zurich in June: every Sun event; sunrise near 05:30, sunset near 21:25.
  const auto [zurich, zurichTypes] = typesAt(47.37, 8.54);
  for (const EventType type : sunTypes) EXPECT_TRUE(zurichTypes.contains(type)) << astro::sky::eventTypeName(type);
  for (const RangeEventOption& option : zurich) {
    if (option.type == EventType::Sunrise) EXPECT_EQ(option.time.hour(), 5);
    if (option.type == EventType::Sunset) EXPECT_EQ(option.time.hour(), 21);
  }
  // Helsinki: no astronomical night in June, the rest stays.
  const auto [helsinki, helsinkiTypes] = typesAt(60.17, 24.94);
  EXPECT_FALSE(helsinkiTypes.contains(EventType::AstronomicalRise));
  EXPECT_FALSE(helsinkiTypes.contains(EventType::AstronomicalSet));
  EXPECT_TRUE(helsinkiTypes.contains(EventType::Sunrise));
  EXPECT_TRUE(helsinkiTypes.contains(EventType::CivilSet));
  // Longyearbyen under the midnight Sun: no Sun event at all.
  const auto [svalbard, svalbardTypes] = typesAt(78.22, 15.65);
  for (const EventType type : sunTypes) EXPECT_FALSE(svalbardTypes.contains(type)) << astro::sky::eventTypeName(type);
}

// The standard fetches against a local forecast server.
class RangeStateServerTest : public RangeStateTest {
 protected:
  void SetUp() override {
    RangeStateTest::SetUp();
    // The service, its request log and the range cache are shared by the whole process. They are
    // emptied first, so that an answer from another test cannot replace a request to the server.
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
    resetRangeForecastCacheForTesting();
    forecastServiceSettings() = ForecastServiceSettings{.hosts = forecastHostsAt(server.baseUrl())};
  }
  void TearDown() override {
    // The state goes first, while the settings still point to the server. The settings are then
    // put back, because the server is destroyed with the fixture and its address would be useless
    // to the next test.
    RangeStateTest::TearDown();
    forecastServiceSettings() = ForecastServiceSettings{};
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
    resetRangeForecastCacheForTesting();
  }
  WeatherRangePageState& makeServed() {
    // Starts from the fakes and replaces only the main forecast and the comparison. The place, the
    // events and the profiles still come from the fixture.
    WeatherRangeServices s = services();
    const WeatherRangeServices standard = WeatherRangeServices::standard(nullptr);
    s.fetchForecast = standard.fetchForecast;
    s.fetchComparison = standard.fetchComparison;
    state = std::make_unique<WeatherRangePageState>(s);
    return *state;
  }
  orvane::testing::LocalHttpServer server;
};

const char* kMainAnswer =
    R"({"utc_offset_seconds":0,"hourly":{"time":["2026-06-15T21:00","2026-06-15T22:00"],)"
    R"("temperature_2m":[12.5,11.0],"cloud_cover":[20,30]}})";
// In the comparison answer each value name ends in its model. The third model has the fields but
// only nulls, which is the case the test below needs.
const char* kComparisonAnswer =
    R"({"utc_offset_seconds":0,"hourly":{"time":["2026-06-15T21:00","2026-06-15T22:00"],)"
    R"("temperature_2m_gfs_seamless":[12,11],"cloud_cover_gfs_seamless":[10,20],)"
    R"("temperature_2m_icon_seamless":[12,11],"cloud_cover_icon_seamless":[50,60],)"
    R"("temperature_2m_ecmwf_ifs025":[null,null],"cloud_cover_ecmwf_ifs025":[null,null]}})";

TEST_F(RangeStateServerTest, TheThreeModelRequestFillsTheComparisonForecasts) {
  server.route("GET", "/v1/forecast", [](const orvane::testing::RecordedRequest& r) {
    // Both kinds of request use the same path. Here the start date in the query tells them apart,
    // as the comparison request carries one.
    const bool comparison = r.query.find("start_date=") != std::string::npos;
    return orvane::testing::LocalHttpServer::Response{
        .headers = {{"Content-Type", "application/json"}}, .body = comparison ? kComparisonAnswer : kMainAnswer};
  });
  WeatherRangePageState& s = makeServed();
  s.rangeStart = DateTime::local(2026, 6, 15, 21);
  // The end hour itself is not part of the window, so 21:00 to 23:00 gives the two hours that the
  // answers contain.
  s.rangeEnd = DateTime::local(2026, 6, 15, 23);
  s.compareModels = true;
  platform::runDetached(s.refreshRangeForecast(false));
  ASSERT_TRUE(runLoopUntil([&] { return s.forecast.has_value(); }));
  // Scheduled only after the main forecast is there. The test calls it itself, since no page
  // exists that would rebuild.
  s.scheduleModelComparison();
  ASSERT_TRUE(runLoopUntil([&] { return !s.modelForecasts.empty(); }));
  // ECMWF has no values for the place and is left out.
  ASSERT_EQ(s.modelForecasts.size(), 2u);
  EXPECT_EQ(s.modelForecasts.at("icon_seamless").hours.at(1).cloudTotal, 60);
  const auto plan = s.plan();
  ASSERT_TRUE(plan);
  const auto series = s.chartSeries(*plan);
  // The chart still gets three series, although only two models have forecasts. The third keeps
  // its place with empty hours, so the table can say that data is missing.
  ASSERT_EQ(series.size(), 3u);
  ASSERT_EQ(series[0].hours.size(), 2u);
  EXPECT_EQ(series[0].hours[0]->cloudTotal, 10);
  ASSERT_EQ(series[2].hours.size(), 2u);
  EXPECT_FALSE(series[2].hours[0]);
  std::string query;
  for (const auto& r : server.requests()) {
    if (r.query.find("start_date=") != std::string::npos) query = r.query;
  }
  EXPECT_NE(query.find("models=gfs_seamless,icon_seamless,ecmwf_ifs025"), std::string::npos) << query;
  // Both dates are the 15th, because the last whole hour of the window is 22:00 on the same day.
  EXPECT_NE(query.find("start_date=2026-06-15&end_date=2026-06-15"), std::string::npos) << query;
}

TEST_F(RangeStateServerTest, AServerFailureIsReportedThroughTheRequestStatus) {
  server.route("GET", "/v1/forecast", orvane::testing::LocalHttpServer::Response{.status = 500, .body = "down"});
  WeatherRangePageState& s = makeServed();
  platform::runDetached(s.refreshRangeForecast(false));
  // Waits for the end of loading, not for a forecast, because none will arrive.
  ASSERT_TRUE(runLoopUntil([&] { return !s.loading; }));
  EXPECT_FALSE(s.forecast);
  // The expected text is made from a server error with another message than the one received. The
  // two agree only if the text depends on the kind of failure and not on the body of the answer.
  EXPECT_EQ(issues(), (std::vector<std::string>{forecastLoadErrorText(
                          *cards, std::make_exception_ptr(FetchOutcomeError(common::FetchOutcome::server, "")))}));
}

}  // namespace
}  // namespace orvane::weather
