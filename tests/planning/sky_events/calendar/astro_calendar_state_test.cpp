/*
 * Drives AstroCalendarState through an environment of lambdas that read and write fixture members:
 * stored settings are maps, today and visibility are plain fields, and the page's callbacks append
 * to vectors. Loads and event computations wait on completers held by the test, which thus decides
 * when and in what order data arrives or fails, and counts how often it was asked for. Results are
 * checked directly after completing, without an event loop. open() starts a state on 16 December
 * 2026, with today three days later, and the tests then pick, page and switch kinds on it.
 */
#include "planning/sky_events/calendar/astro_calendar_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "support/log_capture.h"

namespace orvane::planning {
namespace {

// Carries one number, so that a test can tell which load a shown day came from.
struct TestDayData : CalendarDayData {
  explicit TestDayData(int v) : value(v) {}
  int value;
};

// A data source whose loads the test completes.
class ScriptedSource : public CalendarDataSource {
 public:
  explicit ScriptedSource(CalendarKind kind) : kind_(kind) {}

  // One call of loadRange: two of its arguments for checking, and the completer that ends it.
  struct Load {
    base::DateTime start;
    base::CalendarDate today;
    platform::Completer<CalendarRangeData> result;
  };

  CalendarKind kind() const override { return kind_; }
  QCoro::Task<CalendarRangeData> loadRange(base::DateTime localStart, base::DateTime, base::CalendarDate today, double,
                                           double) override {
    loads.push_back({localStart, today, {}});
    // Copied into the coroutine's frame, because a further load may reallocate the vector while
    // this one is suspended. The copy shares its state with the entry in loads, so completing that
    // entry resumes this coroutine.
    const platform::Completer<CalendarRangeData> result = loads.back().result;
    co_return co_await result;
  }
  void paintCellMark(QPainter&, const QRectF&, const CalendarDayData*, bool) const override {}
  QWidget* buildDayDetails(QWidget* parent, const base::CalendarDate&, const CalendarDayData*, const base::CalendarDate&, double,
                           double) const override {
    return new QWidget(parent);
  }
  std::vector<CalendarLegendEntry> legendEntries(const QWidget*) const override { return {}; }
  QString label(const QWidget*) const override { return QString::fromStdString(std::string(calendarKindName(kind_))); }
  QIcon icon(const QColor&, int) const override { return {}; }
  QString description(const QWidget*) const override { return {}; }
  std::optional<CalendarRangeData> assembleFromTables(const base::CalendarDate&, const base::CalendarDate&) const override {
    return tables;
  }

  std::vector<Load> loads;
  // Returned for whatever range is asked. Empty means that nothing can be shown ahead of the load.
  std::optional<CalendarRangeData> tables;

 private:
  CalendarKind kind_;
};

// A range with a single day. Keys are the date's digits read as a number, so 16 December 2026 is
// 20261216.
CalendarRangeData dataOf(std::int64_t dayKey, int value) { return {{dayKey, std::make_shared<TestDayData>(value)}}; }

// Gives -1 both for missing data and for a day that is not in it, so one comparison covers either
// case. The cast holds because the data passed in is made by dataOf, which stores TestDayData.
int valueOn(const std::optional<CalendarRangeData>& data, std::int64_t dayKey) {
  if (!data || data->count(dayKey) == 0) return -1;
  return static_cast<const TestDayData&>(*data->at(dayKey)).value;
}

AgendaFilterKind filterKind(int index) { return static_cast<AgendaFilterKind>(index); }

// Indexed by the numeric value of AgendaFilterKind, so the order matters: filterKind(11) is
// "plan". These names are also what the state writes to storage.
const std::vector<std::string> kFilterNames = {"sun",    "moon",   "milkyWay", "planet",   "conjunction", "meteor",
                                               "eclipse", "season", "apsis",    "crescent", "sameTrack",   "plan"};

class AstroCalendarStateTest : public ::testing::Test {
 protected:
  // The lambdas capture the fixture and read its fields when called, so a test can change
  // todayDate, visible or revision after opening and the state sees the new value at its next
  // question.
  AstroCalendarStateTest() {
    for (int i = 0; i < 12; ++i) env.agendaFilterKinds.push_back(filterKind(i));
    env.agendaFilterName = [](AgendaFilterKind kind) { return kFilterNames.at(static_cast<std::size_t>(kind)); };
    env.selectionFeedback = [this] { ++feedback; };
    env.showMessage = [this](const char* key) { messages.emplace_back(key); };
    env.closePage = [this] { ++closes; };
    env.isVisible = [this] { return visible; };
    env.today = [this] { return todayDate; };
    env.currentYear = [] { return std::int64_t{2026}; };
    env.firstWeekday = [] { return 1; };
    env.dataSources = [this] {
      // Listed out of mode order; offeredKinds is expected to put them in order itself.
      return std::vector<std::shared_ptr<CalendarDataSource>>{aurora, night, weather, moon};
    };
    env.ephemerisRevision = [this] { return revision; };
    env.zone = [] { return CalendarZone{"Europe/Zurich", std::nullopt}; };
    env.wallClockToUtc = [](const base::DateTime& t) { return t.toUtc(); };
    env.computeEvents = [this](EventRangeQuery) -> QCoro::Task<SharedSkyEventList> {
      eventComputations.emplace_back();
      // Copied for the same reason as in loadRange: the vector may grow while this computation is
      // suspended. After the await only this local is used, nothing captured by the lambda.
      const platform::Completer<SharedSkyEventList> result = eventComputations.back();
      co_return co_await result;
    };
    // No time passes here. The delay and callback of the latest timer are kept for the test to
    // fire by hand, and the returned cancel function merely counts its calls.
    env.startTimer = [this](std::chrono::milliseconds delay, std::function<void()> fired) {
      timerDelay = delay;
      timerFired = std::move(fired);
      return std::function<void()>([this] { ++timersCancelled; });
    };
    env.readText = [this](const std::string& key) -> std::optional<std::string> {
      // Tells a key that was never stored from one with an empty value, and avoids operator[],
      // which would insert the key.
      if (texts.count(key) == 0) return std::nullopt;
      return texts.at(key);
    };
    env.readTextList = [this](const std::string& key) -> std::optional<std::vector<std::string>> {
      if (lists.count(key) == 0) return std::nullopt;
      return lists.at(key);
    };
    env.writeText = [this](const std::string& key, const std::string& value) { texts[key] = value; };
    env.writeTextList = [this](const std::string& key, const std::vector<std::string>& value) { lists[key] = value; };
  }

  ~AstroCalendarStateTest() override {
    // The state goes first, while the fixture members used by its environment still exist. Only
    // then are the pending coroutines resumed with an error.
    state.reset();
    // Every computation ends, so no coroutine stays suspended past the test.
    for (auto& computation : eventComputations) {
      if (!computation.isCompleted()) {
        computation.completeError(std::make_exception_ptr(std::runtime_error("test over")));
      }
    }
    for (auto* source : {moon.get(), night.get(), aurora.get(), weather.get()}) {
      for (auto& load : source->loads) {
        if (!load.result.isCompleted()) load.result.completeError(std::make_exception_ptr(std::runtime_error("over")));
      }
    }
    // This cache is not part of the fixture; a list left in it could answer a later test's request
    // and upset its count of computations.
    skyEventListCache().clear();
  }

  // Replaces the state but keeps the stored texts and lists, so a second call acts as reopening
  // the calendar. A reference returned by an earlier call dangles afterwards.
  AstroCalendarState& open(std::optional<bool> startInDayView = std::nullopt) {
    AstroCalendarPage page;
    page.initialDateTime = base::DateTime::local(2026, 12, 16, 21, 30, 15, 250);
    page.latitude = 46.5;
    page.longitude = 7.25;
    page.startInDayView = startInDayView;
    page.onDateTimePicked = [this](const base::DateTime& t) { picked.push_back(t); };
    // The plan times lie close to midnight on either side, 23:59 and 00:10, and must still count
    // for their own local days, 20261224 and 20270102.
    page.planDates = {base::DateTime::local(2026, 12, 24, 23, 59), base::DateTime::local(2027, 1, 2, 0, 10)};
    state = std::make_unique<AstroCalendarState>(std::move(page), env);
    state->open();
    return *state;
  }

  std::shared_ptr<ScriptedSource> moon = std::make_shared<ScriptedSource>(CalendarKind::moon);
  std::shared_ptr<ScriptedSource> night = std::make_shared<ScriptedSource>(CalendarKind::night);
  std::shared_ptr<ScriptedSource> aurora = std::make_shared<ScriptedSource>(CalendarKind::aurora);
  std::shared_ptr<ScriptedSource> weather = std::make_shared<ScriptedSource>(CalendarKind::weather);
  AstroCalendarEnvironment env;
  std::unique_ptr<AstroCalendarState> state;
  base::CalendarDate todayDate{2026, 12, 19};
  std::int64_t revision = 4;
  bool visible = true;
  int feedback = 0;
  int closes = 0;
  int timersCancelled = 0;
  std::chrono::milliseconds timerDelay{0};
  std::function<void()> timerFired;
  std::vector<std::string> messages;
  std::vector<base::DateTime> picked;
  std::map<std::string, std::string> texts;
  std::map<std::string, std::vector<std::string>> lists;
  // In the order in which they were started, so index 0 is the month shown at opening.
  std::vector<platform::Completer<SharedSkyEventList>> eventComputations;
};

TEST_F(AstroCalendarStateTest, OpensOnTheInitialDayWithEveryFilterKind) {
  AstroCalendarState& s = open();
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2026, 12, 1}));
  EXPECT_EQ(s.selectedDay(), (base::CalendarDate{2026, 12, 16}));
  EXPECT_EQ(s.view(), CalendarView::month);
  EXPECT_EQ(s.kind(), CalendarKind::events);
  EXPECT_EQ(s.agendaFilter().size(), 12u);
  EXPECT_TRUE(s.eventsLoading());
  EXPECT_EQ(eventComputations.size(), 1u);
  EXPECT_EQ(s.planDayKeys(), (std::set<std::int64_t>{20261224, 20270102}));
  // The events mode comes first although no data source provides it.
  EXPECT_EQ(s.offeredKinds(), (std::vector<CalendarKind>{CalendarKind::events, CalendarKind::moon, CalendarKind::night,
                                                         CalendarKind::aurora, CalendarKind::weather}));
}

struct RestoreCase {
  const char* what;
  std::map<std::string, std::string> stored;
  // When set it overrides the stored view, true giving the day view and false the month grid; when
  // empty the stored view counts.
  std::optional<bool> startInDayView;
  bool openHarmony;
  CalendarKind kind;
  CalendarView view;
};

TEST_F(AstroCalendarStateTest, RestoresTheStoredKindAndView) {
  const RestoreCase cases[] = {
      {"stored night", {{"astro_cal_kind", "night"}}, std::nullopt, false, CalendarKind::night, CalendarView::month},
      {"weather without its source", {{"astro_cal_kind", "weather"}}, std::nullopt, true, CalendarKind::events,
       CalendarView::month},
      {"unknown kind", {{"astro_cal_kind", "comets"}}, std::nullopt, false, CalendarKind::events, CalendarView::month},
      {"stored day view", {{"astro_cal_view", "day"}}, std::nullopt, false, CalendarKind::events, CalendarView::day},
      {"opener asks for the grid", {{"astro_cal_view", "day"}}, false, false, CalendarKind::events,
       CalendarView::month},
      {"opener asks for the events view", {{"astro_cal_view", "month"}}, true, false, CalendarKind::events,
       CalendarView::day},
  };
  for (const RestoreCase& c : cases) {
    // Replaces the whole store, so nothing saved in an earlier case carries over.
    texts = c.stored;
    env.isOpenHarmony = c.openHarmony;
    AstroCalendarState& s = open(c.startInDayView);
    EXPECT_EQ(s.kind(), c.kind) << c.what;
    EXPECT_EQ(s.view(), c.view) << c.what;
  }
  env.isOpenHarmony = true;
  // On this platform aurora and weather are left out although both sources are still supplied,
  // which is why a stored "weather" falls back to events above.
  EXPECT_EQ(open().offeredKinds(),
            (std::vector<CalendarKind>{CalendarKind::events, CalendarKind::moon, CalendarKind::night}));
}

TEST_F(AstroCalendarStateTest, FirstTapSelectsASecondTapClosesTheToday) {
  AstroCalendarState& s = open();
  s.pickDay({2026, 12, 18});
  ASSERT_EQ(picked.size(), 1u);
  // The picked day takes the time of day of the initial moment down to the second: 21:30:15.250
  // becomes 21:30:15.
  EXPECT_EQ(picked[0], base::DateTime::local(2026, 12, 18, 21, 30, 15));
  EXPECT_EQ(closes, 0);
  // The day is already selected, so this tap reports it once more and closes the page.
  s.pickDay({2026, 12, 18});
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_EQ(closes, 1);

  s.goToToday();
  EXPECT_EQ(s.selectedDay(), todayDate);
  EXPECT_EQ(messages, (std::vector<std::string>{"astro_back_to_today"}));
  s.goToToday();
  EXPECT_EQ(messages.back(), "astro_already_today");
  // Two picks came from the taps, so the two goToToday calls add just one between them, and
  // neither closes the page.
  EXPECT_EQ(picked.size(), 3u);
  EXPECT_EQ(closes, 1);
}

TEST_F(AstroCalendarStateTest, PickingADayOfAnotherMonthMovesTheAnchor) {
  AstroCalendarState& s = open();
  s.pickDay({2027, 1, 2});
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2027, 1, 1}));
  // Each month has its own range of events, so moving the anchor to January starts a second
  // computation beside December's.
  EXPECT_EQ(eventComputations.size(), 2u);
}

TEST_F(AstroCalendarStateTest, PagingKeepsTheWeekdayOrTheSelectedDay) {
  AstroCalendarState& s = open();
  s.goToPeriod({2027, 3, 9});
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2027, 3, 1}));
  // In the month view paging moves the anchor alone; the selected day stays in December.
  EXPECT_EQ(s.selectedDay(), (base::CalendarDate{2026, 12, 16}));

  s.toggleWeekView();
  ASSERT_EQ(s.view(), CalendarView::week);
  // The week shown is that of the selected day, so the anchor returns from March to December.
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2026, 12, 1}));
  // Weeks start on Monday: the Wednesday of the week from 28 December.
  s.goToPeriod({2026, 12, 28});
  EXPECT_EQ(s.selectedDay(), (base::CalendarDate{2026, 12, 30}));
  s.goToPeriod({2027, 1, 4});
  // Wednesday is two days after the week's start, so 4 January gives 6 January. The anchor follows
  // the selected day into the new month.
  EXPECT_EQ(s.selectedDay(), (base::CalendarDate{2027, 1, 6}));
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2027, 1, 1}));

  s.setMonthYear(2027, 5);
  // Choosing a month and year in the week view selects the first of that month instead of keeping
  // the weekday.
  EXPECT_EQ(s.selectedDay(), (base::CalendarDate{2027, 5, 1}));
  s.toggleWeekView();
  s.goToPeriod({1700, 5, 5});
  // With 2026 as the current year the anchor is held between January 1876, 150 years back, and
  // December 2076, 50 years on. A date outside lands on the nearest end, whatever its own month.
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{1876, 1, 1}));
  s.goToPeriod({2200, 5, 5});
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2076, 12, 1}));
}

TEST_F(AstroCalendarStateTest, ViewChangesAreStoredInTwoForms) {
  AstroCalendarState& s = open();
  s.toggleWeekView();
  // The week view has no stored form of its own; it is saved as "month", so a later opening shows
  // the grid.
  EXPECT_EQ(texts["astro_cal_view"], "month");
  s.goToPeriod({2027, 2, 1});
  s.setCalendarView(CalendarView::day);
  EXPECT_EQ(texts["astro_cal_view"], "day");
  // Paging to the week of Monday 1 February kept the Wednesday, so the selected day is 3 February
  // and the anchor the first of that month.
  EXPECT_EQ(s.monthAnchor(), s.selectedDay().firstOfMonth());
  const std::size_t saved = texts.size();
  s.setCalendarView(CalendarView::day);
  EXPECT_EQ(texts.size(), saved);
}

TEST_F(AstroCalendarStateTest, ChoosingAKindLeavesTheWeekAndShowsItsDescription) {
  AstroCalendarState& s = open();
  s.toggleWeekView();
  s.selectCalendarKind(CalendarKind::night);
  EXPECT_EQ(s.view(), CalendarView::month);
  EXPECT_EQ(s.kind(), CalendarKind::night);
  EXPECT_EQ(texts["astro_cal_kind"], "night");
  EXPECT_TRUE(s.descriptionVisible());
  EXPECT_EQ(s.describedKind(), CalendarKind::night);
  EXPECT_EQ(timerDelay, std::chrono::milliseconds(2000));
  EXPECT_EQ(night->loads.size(), 1u);

  // The same kind again: no reload, the description's timer starts anew.
  s.selectCalendarKind(CalendarKind::night);
  EXPECT_EQ(night->loads.size(), 1u);
  // The first timer is cancelled before the second starts, so timerFired now holds the second
  // one's callback.
  EXPECT_EQ(timersCancelled, 1);
  timerFired();
  EXPECT_FALSE(s.descriptionVisible());

  s.selectCalendarKind(CalendarKind::moon);
  s.setCalendarView(CalendarView::day);
  EXPECT_FALSE(s.descriptionVisible());
  // The timer that fired left nothing to cancel when moon was chosen. The one started for moon is
  // cancelled by the change to the day view, which makes two.
  EXPECT_EQ(timersCancelled, 2);
}

TEST_F(AstroCalendarStateTest, AgendaFilterIsStoredWithTheKnownKinds) {
  AstroCalendarState& s = open();
  s.setAllAgendaFilterKinds(false);
  s.toggleAgendaFilterKind(filterKind(11));
  EXPECT_EQ(lists["astro_cal_filter_v2"], (std::vector<std::string>{"plan"}));
  // All twelve names are saved beside the filter, so that a later opening can tell a kind switched
  // off from one that did not exist when the filter was stored.
  EXPECT_EQ(lists["astro_cal_filter_known"], kFilterNames);
  s.toggleAgendaFilterKind(filterKind(11));
  EXPECT_TRUE(s.agendaFilter().empty());

  lists = {{"astro_cal_filter_v2", {"sun", "moon"}}};
  // Without the list of known kinds, "plan" is taken as new and switched on, while the nine other
  // absent kinds stay off.
  EXPECT_EQ(open().agendaFilter(), (AgendaFilter{filterKind(0), filterKind(1), filterKind(11)}));
  lists["astro_cal_filter_known"] = kFilterNames;
  // Now "plan" is known, so its absence from the filter counts as a choice and is kept.
  EXPECT_EQ(open().agendaFilter(), (AgendaFilter{filterKind(0), filterKind(1)}));
}

TEST_F(AstroCalendarStateTest, OtherKindsLoadOnceAndKeepTheirMonths) {
  AstroCalendarState& s = open();
  s.selectCalendarKind(CalendarKind::moon);
  ASSERT_EQ(moon->loads.size(), 1u);
  // 1 December 2026 is a Tuesday in the week from Monday 30 November; the load starts one full
  // week before that Monday.
  EXPECT_EQ(moon->loads[0].start, base::DateTime::local(2026, 11, 23));
  EXPECT_EQ(moon->loads[0].today, todayDate);
  EXPECT_TRUE(s.pageDataLoading());
  moon->loads[0].result.complete(dataOf(20261216, 7));
  EXPECT_FALSE(s.pageDataLoading());
  EXPECT_EQ(valueOn(s.pageData(), 20261216), 7);

  s.goToPeriod({2027, 1, 1});
  ASSERT_EQ(moon->loads.size(), 2u);
  s.goToPeriod({2026, 12, 1});
  // December comes from the cache, although January's load is still pending.
  EXPECT_EQ(moon->loads.size(), 2u);
  EXPECT_EQ(valueOn(s.pageData(), 20261216), 7);

  // A new day is part of the key: the data is fetched again.
  todayDate = {2026, 12, 20};
  s.reloadCalendar();
  EXPECT_EQ(moon->loads.size(), 3u);
}

TEST_F(AstroCalendarStateTest, AFailedCurrentMonthIsTriedAgainOnReturn) {
  testing::LogCapture log;
  AstroCalendarState& s = open();
  s.selectCalendarKind(CalendarKind::night);
  // Copied now, because the failure clears the current key.
  const std::string key = *s.currentKey();
  night->loads[0].result.completeError(std::make_exception_ptr(std::runtime_error("no sky")));
  EXPECT_TRUE(log.contains("AstroCalendar: " + key + " load failed: no sky"));
  EXPECT_FALSE(s.pageDataLoading());
  EXPECT_FALSE(s.pageData().has_value());
  // With no current key the month does not count as loaded, which lets a return to it start a new
  // load.
  EXPECT_FALSE(s.currentKey().has_value());
  s.goToPeriod({2027, 1, 1});
  s.goToPeriod({2026, 12, 1});
  // December, January and December again; a cached failure would have left two.
  EXPECT_EQ(night->loads.size(), 3u);
}

TEST_F(AstroCalendarStateTest, AFailedNeighbourMonthIsNotAskedForAgain) {
  testing::LogCapture log;
  AstroCalendarState& s = open();
  s.selectCalendarKind(CalendarKind::night);
  // Asking for a month that is not current returns what the cache holds and starts a load when
  // there is nothing.
  EXPECT_FALSE(s.pageDataOfMonth({2027, 1, 1}).has_value());
  ASSERT_EQ(night->loads.size(), 2u);
  const std::string key = s.pageKeyOf({2027, 1, 1});
  night->loads[1].result.completeError(std::make_exception_ptr(std::runtime_error("offline")));
  EXPECT_TRUE(log.contains("AstroCalendar: " + key + " page load failed: offline"));
  EXPECT_FALSE(s.pageDataOfMonth({2027, 1, 1}).has_value());
  // The failure is remembered for this month, so repeated questions about a neighbour do not start
  // load after load.
  EXPECT_EQ(night->loads.size(), 2u);
  // As the current month it is tried again.
  s.goToPeriod({2027, 1, 1});
  EXPECT_EQ(night->loads.size(), 3u);

  EXPECT_FALSE(s.pageDataOfMonth({2027, 2, 1}).has_value());
  // Index 3 follows December, January as a neighbour and January as the current month.
  night->loads[3].result.complete(dataOf(20270214, 3));
  EXPECT_EQ(valueOn(s.pageDataOfMonth({2027, 2, 1}), 20270214), 3);
  EXPECT_EQ(s.prefetching().count(s.pageKeyOf({2027, 2, 1})), 0u);
}

TEST_F(AstroCalendarStateTest, ALateLoadOnlyFillsTheCache) {
  AstroCalendarState& s = open();
  s.selectCalendarKind(CalendarKind::moon);
  s.goToPeriod({2027, 1, 1});
  moon->loads[0].result.complete(dataOf(20261201, 1));
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2027, 1, 1}));
  // December's late result must neither appear under January nor end January's loading state.
  EXPECT_FALSE(s.pageData().has_value());
  EXPECT_TRUE(s.pageDataLoading());
  moon->loads[1].result.complete(dataOf(20270101, 2));
  EXPECT_EQ(valueOn(s.pageData(), 20270101), 2);
  s.goToPeriod({2026, 12, 1});
  EXPECT_EQ(valueOn(s.pageData(), 20261201), 1);
  EXPECT_EQ(moon->loads.size(), 2u);
}

TEST_F(AstroCalendarStateTest, AuroraShowsWhatTheTablesHoldAndDropsStaleMonths) {
  aurora->tables = dataOf(20261215, 5);
  AstroCalendarState& s = open();
  s.selectCalendarKind(CalendarKind::aurora);
  // The tables fill the page at once, though a load for December is started too; January's is
  // therefore loads[1] below.
  EXPECT_FALSE(s.pageDataLoading());
  EXPECT_EQ(valueOn(s.pageData(), 20261215), 5);
  s.pageDataOfMonth({2027, 1, 1});
  aurora->loads[1].result.complete({});
  // An empty result is cached like any other, so the month counts as loaded.
  ASSERT_EQ(s.pageDataCache().count(s.pageKeyOf({2027, 1, 1})), 1u);

  aurora->tables = dataOf(20261215, 6);
  s.onAuroraTablesChanged();
  EXPECT_EQ(valueOn(s.pageData(), 20261215), 6);
  // The current month is assembled anew from the tables, while other months are dropped and must
  // be loaded again when needed.
  EXPECT_EQ(s.pageDataCache().count(s.pageKeyOf({2027, 1, 1})), 0u);

  visible = false;
  s.onAuroraTablesChanged();
  EXPECT_TRUE(s.refreshWhenVisible());
  // While the page is covered nothing is reloaded. Clearing the key and setting the flag leave the
  // refresh to the next visible build.
  EXPECT_FALSE(s.currentKey().has_value());
}

TEST_F(AstroCalendarStateTest, APlaceChangeWhileCoveredReloadsWhenVisible) {
  double latitude = 46.5;
  double longitude = 7.25;
  struct Notifier : platform::Listenable {
    platform::ListenerHandle addListener(std::function<void()> l) override {
      listener = std::move(l);
      // Removing the handle empties the single listener slot, which the end of the test checks.
      return platform::ListenerHandle([this] { listener = {}; });
    }
    std::function<void()> listener;
  } notifier;
  AstroCalendarPage page;
  page.initialDateTime = base::DateTime::local(2026, 12, 16, 12);
  page.latitude = latitude;
  page.longitude = longitude;
  page.placeNotifier = &notifier;
  page.readPlace = [&] { return std::pair{latitude, longitude}; };
  state = std::make_unique<AstroCalendarState>(std::move(page), env);
  state->open();
  state->selectCalendarKind(CalendarKind::moon);
  ASSERT_EQ(moon->loads.size(), 1u);

  notifier.listener();  // unchanged place
  EXPECT_EQ(moon->loads.size(), 1u);
  visible = false;
  latitude = 46.501;  // the same two decimals: still a new place
  notifier.listener();
  EXPECT_TRUE(state->refreshWhenVisible());
  EXPECT_EQ(moon->loads.size(), 1u);
  visible = true;
  // The build is what carries out the postponed refresh: it clears the flag, takes over the new
  // latitude and starts the second load.
  state->onBuild();
  EXPECT_FALSE(state->refreshWhenVisible());
  EXPECT_EQ(moon->loads.size(), 2u);
  EXPECT_EQ(state->latitude(), 46.501);
  // The state lives until the fixture's destructor, but the notifier and the two coordinates are
  // locals of this test, so listening has to end here.
  state->close();
  EXPECT_FALSE(notifier.listener);
}

TEST_F(AstroCalendarStateTest, EventComputationsOfOneRangeAreShared) {
  testing::LogCapture log;
  AstroCalendarState& s = open();
  ASSERT_EQ(eventComputations.size(), 1u);
  const std::string key = s.eventsKeyOf(s.monthAnchor());
  EXPECT_TRUE(s.eventsInFlight(key));
  EXPECT_FALSE(s.eventsOfMonth(s.monthAnchor()));
  EXPECT_FALSE(s.eventsOfMonth({2027, 1, 1}));
  // The second question finds January's computation in flight and joins it, so the count is two
  // and not three.
  EXPECT_FALSE(s.eventsOfMonth({2027, 1, 1}));
  EXPECT_EQ(eventComputations.size(), 2u);
  eventComputations[0].completeError(std::make_exception_ptr(std::runtime_error("worker died")));
  EXPECT_TRUE(log.contains("AstroCalendar: " + key + " events failed: worker died"));
  // A failure also has to take the key out of the in-flight set, or the range would stay blocked.
  EXPECT_FALSE(s.eventsInFlight(key));
  EXPECT_FALSE(s.eventsLoading());
  // The settings revision is part of the key: a change is a new computation.
  ++revision;
  s.reloadCalendar();
  EXPECT_EQ(eventComputations.size(), 3u);
}

TEST_F(AstroCalendarStateTest, AComputationThatNeverSuspendsStillEndsTheLoading) {
  env.computeEvents = [](EventRangeQuery) -> QCoro::Task<SharedSkyEventList> {
    // The result exists before the call returns, so the loading state must not be set again after
    // the list has arrived.
    co_return std::make_shared<const SkyEventList>();
  };
  AstroCalendarState& s = open();
  EXPECT_FALSE(s.eventsLoading());
  // An empty list is a finished result and differs from null, which stands for events not yet
  // there.
  ASSERT_TRUE(s.events());
  EXPECT_TRUE(s.events()->empty());
}

}  // namespace
}  // namespace orvane::planning
