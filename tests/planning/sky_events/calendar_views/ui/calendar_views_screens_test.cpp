/*
 * Tests the calendar's screens from single event cards up to the month grid with day details and
 * the scrolling day agenda. Plain helpers build rows and records around one fixed day, and three
 * fixtures put them on screen: the base one shows a widget on a page, the second drives a calendar
 * state through a stubbed environment, and the third feeds an agenda from an asynchronous row
 * source. Loads finish later than the call that starts them, so tests run the loop until the state
 * reports it is done and then pump frames before reading widgets. Views refer to the state or the
 * test that feeds them, so the views go before the state and running loads are drained before an
 * agenda test ends.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <set>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/settings/ephemeris_settings.h"
#include "platform/core/async.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "planning/sky_events/calendar_views/calendar_day_marks.h"
#include "planning/sky_events/calendar_views/ui/calendar_day_details.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_column.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_page.h"
#include "planning/sky_events/calendar_views/ui/calendar_grid_pager.h"
#include "planning/sky_events/calendar_views/ui/calendar_period_strip.h"
#include "planning/sky_events/calendar_views/ui/day_agenda_view.h"
#include "planning/sky_events/calendar_views/ui/day_row_card.h"
#include "planning/sky_events/calendar_views/ui/day_row_presentation.h"
#include "planning/sky_events/calendar_views/ui/picker_wheel.h"
#include "planning/sky_events/calendar_views/ui/sky_event_list_frame.h"
#include "common/widgets/cards/calendar_step_buttons.h"
#include "common/widgets/cards/section_header_label.h"
#include "platform/core/completer.h"
#include "platform/ui/scope.h"
#include "planning/sky_events/core/sky_event_calendar_builder.h"
#include "planning/sky_events/core/sky_event_record.h"
#include "platform/core/frame_scheduler.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::WallClock;

// A Wednesday that the row helpers and the starting dates share. Its day number also matters to
// the agenda: 16 is not a multiple of 3, so the test's row source gives it events.
constexpr base::CalendarDate kDay{2026, 12, 16};

// The cards under a view (the card has no meta-object of its own, so
// findChildren cannot tell it from other widgets).
std::vector<DayRowCard*> cardsIn(QWidget* root) {
  std::vector<DayRowCard*> cards;
  for (auto* w : root->findChildren<QWidget*>()) {
    if (auto* card = dynamic_cast<DayRowCard*>(w)) cards.push_back(card);
  }
  return cards;
}

SkyEventEntry entryAt(EventType type, int hour, int minute, int second = 0, double azimuth = 0) {
  SkyEventEntry e;
  e.type = type;
  e.time = {kDay.year, kDay.month, kDay.day, hour, minute, second};
  e.azimuth = azimuth;
  return e;
}

// The azimuth goes into the entry for each type, and for moonrise and moonset also into the moon's
// own field. Those two get fixed values for the lit part and the sun's altitude, which the
// expected subtitles show as 43% and, rounded from -21.4, as -21°.
DayRow sunMoon(EventType type, int hour, int minute, double azimuth = 0) {
  SunMoonEventRow row{entryAt(type, hour, minute, 0, azimuth), {}, {}, {}, false};
  if (type == EventType::Moonrise || type == EventType::Moonset) {
    row.moonAzimuth = azimuth;
    row.moonIlluminatedPercent = 43;
    row.sunAltitude = -21.4;
  }
  return row;
}

// The end lies 31 minutes and 28 seconds after the start. The minute is passed on without a carry,
// so 07:30 gives hour 7, minute 61, which the tests expect to read as 08:01.
DayRow interval(EventType type, int hour, int minute) {
  return TwilightIntervalRow{type, entryAt(type, hour, minute, 12), entryAt(type, hour, minute + 31, 40)};
}

// The hour is local time in the fixture's zone, stored as microseconds since the epoch: 20:00 on a
// December day in Zurich is 19:00 UTC.
SkyEventRecord fullMoon(int dayOfMonth, int hour) {
  SkyEventRecord r;
  r.kind = SkyEventKind::fullMoon;
  r.timeMicroseconds = DateTime::local(2026, 12, dayOfMonth, hour).microsecondsSinceEpoch();
  return r;
}

class CalendarViewsScreensTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    common::DisplaySettings::instance().setClockFormat(common::ClockFormat::hour24);
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
  }
  // Settings are shared by the whole process. The ephemeris ones are reset too because one test
  // switches on seconds, which would change the time texts expected by the others.
  void TearDown() override {
    common::EphemerisSettings::instance().resetForTesting();
    common::DisplaySettings::instance().resetForTesting();
    ViewTest::TearDown();
  }

  // Shows `content` on a page over the home page, `width` wide.
  QWidget* showPage(QWidget* content, int width = 420, bool settleAll = true) {
    // The content becomes a child of the page through the layout and gets the page's width less 24
    // px of margins, 396 px by default.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(content);
    page->setFixedWidth(width);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "calendar"}));
    if (settleAll) {
      settle();
    } else {
      // A spinning progress indicator never settles: run the page's entry only.
      clock.advance(std::chrono::milliseconds(600));
      platform::drainMicrotasks();
    }
    return page;
  }

  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // Each round draws one frame and then handles the Qt events it caused, so that a layout or
  // scroll change made in one round is seen by the next. Loads that are still waiting for an
  // answer are not awaited here.
  void frames(int count = 3) {
    for (int i = 0; i < count; ++i) {
      platform::FrameScheduler::instance().pumpFrame();
      QCoreApplication::processEvents();
    }
  }

  // Set before SetUp and restored after TearDown. DateTime::local in the helpers and tests depends
  // on it.
  orvane::testing::ScopedTimeZone zone{"Europe/Zurich"};
};

TEST_F(CalendarViewsScreensTest, CardsTintSunAndMoonRowsAndDescribeEachRowKind) {
  // An empty title means that the title is not checked for that row.
  struct Case {
    const char* name;
    DayRow row;
    bool tinted;
    QString title;
    QString subtitle;
  };
  // The azimuths and altitudes are picked to show rounding: 121.6 becomes 122° and, among eight
  // compass points, is nearer to SE at 135° than to E at 90°; 19.8 becomes 20°. The twilight
  // subtitles run in time order, so the sun's angle rises at dawn and falls at dusk.
  const std::vector<Case> cases = {
      {"sunrise", sunMoon(EventType::Sunrise, 8, 12, 121.6), true, "Sunrise", "Sun 122° SE"},
      {"sunset", sunMoon(EventType::Sunset, 16, 41, 238.2), true, "Sunset", "Sun 238° SW"},
      {"moonrise", sunMoon(EventType::Moonrise, 11, 5, 95), true, "Moonrise", "Moon 43% 95° E · Sun ∠-21°"},
      {"moonset", sunMoon(EventType::Moonset, 22, 50, 265), true, "Moonset", "Moon 43% 265° W · Sun ∠-21°"},
      {"civil dawn", interval(EventType::CivilRise, 7, 30), false, "", "Sun ∠-6° → ∠0°"},
      {"astronomical dusk", interval(EventType::AstronomicalSet, 17, 50), false, "", "Sun ∠-12° → ∠-18°"},
      {"noon", SunMoonEventRow{entryAt(EventType::Noon, 12, 26), 19.8, {}, {}, false}, false, "", "Sun ∠20°"},
  };
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setSpacing(10);
  std::vector<DayRowCard*> cards;
  // Equals the sunrise row's time to the minute and matches no other case, so exactly one card may
  // be highlighted.
  const WallClock highlight{2026, 12, 16, 8, 12};
  for (const auto& c : cases) {
    auto* card = new DayRowCard(dayRowCardContent(c.row, window.get()), highlight, QColor("#3FE3B4"), {});
    cards.push_back(card);
    layout->addWidget(card);
  }
  showPage(column);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(cards[i]->content().tint.has_value(), cases[i].tinted);
    if (!cases[i].title.isEmpty()) {
      EXPECT_EQ(cards[i]->content().title, cases[i].title);
    }
    EXPECT_EQ(cards[i]->content().subtitle, cases[i].subtitle);
  }
  // The sunrise at the highlight time has the full border; the rest none.
  EXPECT_EQ(cards[0]->highlightOpacity(), 1.0);
  EXPECT_EQ(cards[1]->highlightOpacity(), 0.0);
  // The start is 07:30:12 and the end 08:01:40; without the seconds setting both are cut to the
  // minute, not rounded, or the end would read 08:02.
  EXPECT_EQ(cards[4]->content().timeText, "07:30–08:01");
  snapshot(column, "calendar_day_row_cards");
}

TEST_F(CalendarViewsScreensTest, EventSecondsShowOnEveryTimeAndBothEndsOfAnInterval) {
  // With seconds on, a time whose seconds are zero still shows them, as the sunrise's 08:12:00
  // does. TearDown puts the setting back.
  common::setEphemerisSetting("eventSeconds", 1);
  EXPECT_EQ(dayRowTimeText(interval(EventType::CivilRise, 7, 30), window.get()), "07:30:12–08:01:40");
  EXPECT_EQ(dayRowTimeText(sunMoon(EventType::Sunrise, 8, 12), window.get()), "08:12:00");
}

TEST_F(CalendarViewsScreensTest, ATapAnywhereOnTheCardCallsItsActionOnce) {
  // A counter instead of a flag, so that a tap handled twice, by the card and by something inside
  // it, would be noticed.
  int taps = 0;
  auto* card = new DayRowCard(dayRowCardContent(sunMoon(EventType::Sunset, 16, 41, 238), window.get()), {},
                              QColor("#3FE3B4"), [&] { ++taps; });
  showPage(card);
  click(card, QPoint(card->width() - 20, card->height() / 2));
  EXPECT_EQ(taps, 1);
}

TEST_F(CalendarViewsScreensTest, ALongTitleWrapsAtAWordEndAndTheCardGrowsInsteadOfCuttingIt) {
  DayRowCardContent content = dayRowCardContent(sunMoon(EventType::Sunset, 16, 41, 238), window.get());
  content.title = QStringLiteral("Belt of Venus morning and Mercury at Aphelion");
  auto* card = new DayRowCard(content, {}, QColor("#3FE3B4"), {});
  // Asserted first because a widget without height-for-width answers -1 for each width, and the
  // comparisons below would then say nothing.
  ASSERT_TRUE(card->hasHeightForWidth());
  const int oneLine = card->heightForWidth(900);
  EXPECT_GT(card->heightForWidth(300), oneLine) << "a narrow card takes a second line";
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->addWidget(card);
  showPage(column, 300);
  // The inner column has margins of its own besides the page's 12 px, so the card is narrower than
  // 300 px. The height needed is therefore asked for the width the card really got.
  EXPECT_GE(card->height(), card->heightForWidth(card->width())) << "every line of the title is shown";
  snapshot(column, "calendar_day_row_card_long_title");
}

// A night source that only answers the grid's cell marks.
struct NightData : NightCalendarDayData {
  NightData(double dark, double core) {
    moonlessDarkMinutes = dark;
    darkCoreUpMinutes = core;
  }
};

TEST_F(CalendarViewsScreensTest, GridPagesDrawMonthsAndWeeksAndPickTheTappedDay) {
  std::vector<base::CalendarDate> picked;
  CalendarGridPageModel model;
  model.month = {2026, 12, 1};
  // The grid is filled from this Monday in rows of seven. Cell (2, 2) is 2 * 7 + 2 = 16 days on,
  // which is 16 December, and the last cell (5, 6) is 41 days on, which is 10 January 2027.
  model.firstCell = {2026, 11, 30};
  model.selectedDay = kDay;
  model.today = {2026, 12, 19};
  // Days are keyed as year, month and day digits in one number, here 24 December 2026. The page
  // data below uses the same keys and covers two days; the other cells have no entry.
  model.planDayKeys = {20261224};
  model.kind = CalendarKind::night;
  model.pageData = CalendarRangeData{{20261216, std::make_shared<NightData>(250, 95)},
                                     {20261217, std::make_shared<NightData>(29, 19)}};
  model.onPick = [&](const base::CalendarDate& d) { picked.push_back(d); };
  auto* page = new CalendarGridPage(model);
  showPage(page);
  EXPECT_EQ(page->dateAt(0, 0), (base::CalendarDate{2026, 11, 30}));
  EXPECT_EQ(page->dateAt(5, 6), (base::CalendarDate{2027, 1, 10}));
  // The first cell belongs to November. A tap there must report that day with its own month, not a
  // day of the month on show.
  click(page, page->cellRect(0, 0).center().toPoint());
  click(page, page->cellRect(2, 2).center().toPoint());
  EXPECT_EQ(picked, (std::vector<base::CalendarDate>{{2026, 11, 30}, kDay}));
  snapshot(page, "calendar_grid_night_month");

  // 14 December is the Monday of the selected day's week, so the single row still contains that
  // day.
  model.weekView = true;
  model.firstCell = {2026, 12, 14};
  auto* week = new CalendarGridPage(model);
  showPage(week);
  // Six rows shrink to one, hence well under a third of the height. The month page is still on the
  // navigator below this one, so its height can be read.
  EXPECT_LT(week->height(), page->height() / 3);
  EXPECT_GE(week->cellHeight(), 60);
}

// A calendar state whose events of every range are the given records.
class CalendarStateScreensTest : public CalendarViewsScreensTest {
 protected:
  // Builds an environment without disk, real clock or worker, opens the state on 16 December at
  // 21:30 and returns once its events are loaded. Today is 19 December, so the selected day and
  // today stay distinguishable. The returned reference is to the fixture's own state and ends with
  // TearDown.
  AstroCalendarState& open(std::vector<SkyEventRecord> records) {
    // Switches on each filter kind by running through the enum's values from 0 up to the count, so
    // that no event is hidden by a filter.
    for (int i = 0; i < kAgendaFilterKindCount; ++i) env.agendaFilterKinds.push_back(static_cast<AgendaFilterKind>(i));
    env.agendaFilterName = [](AgendaFilterKind kind) { return std::string(agendaFilterKindName(kind)); };
    env.selectionFeedback = [] {};
    env.showMessage = [](const char*) {};
    env.closePage = [this] { ++closes; };
    env.isVisible = [] { return true; };
    env.today = [] { return base::CalendarDate{2026, 12, 19}; };
    env.currentYear = [] { return std::int64_t{2026}; };
    env.firstWeekday = [] { return 1; };
    env.dataSources = [] { return std::vector<std::shared_ptr<CalendarDataSource>>{}; };
    env.ephemerisRevision = [] { return std::int64_t{0}; };
    // The same zone as the fixture's device zone. The conversions below go through local time, and
    // a different name here would put events on other days than the tests expect.
    env.zone = [] { return CalendarZone{"Europe/Zurich", std::nullopt}; };
    env.wallClockToUtc = [](const DateTime& t) { return t.toUtc(); };
    env.eventWallClock = [](const SkyEventRecord& r) { return DateTime::fromMicrosecondsSinceEpoch(r.timeMicroseconds); };
    env.computeEvents = [records](EventRangeQuery query) -> QCoro::Task<SharedSkyEventList> {
      // The short delay makes the answer arrive after the call has returned, so the state passes
      // through its loading phase as it would with a worker.
      co_await platform::delay(std::chrono::milliseconds(1));
      SkyEventList inRange;
      for (const auto& r : records) {
        // The query's range is applied to the records, so a month gets its own events however many
        // ranges the state asks for. A range without records yields an empty list, not a null one.
        if (isInRange(query.utcStart.microsecondsSinceEpoch(), query.utcEnd.microsecondsSinceEpoch(),
                      r.timeMicroseconds)) {
          inRange.push_back(r);
        }
      }
      co_return std::make_shared<const SkyEventList>(std::move(inRange));
    };
    // The timer does not fire, and the cancel function it returns does nothing. Work put off until
    // after a frame runs at once instead, in the line below.
    env.startTimer = [](std::chrono::milliseconds, std::function<void()>) { return std::function<void()>([] {}); };
    env.afterFrame = [](std::function<void()> run) { run(); };
    // Reads find nothing stored and writes are dropped, so a test starts without saved choices and
    // leaves none behind.
    env.readText = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    env.readTextList = [](const std::string&) -> std::optional<std::vector<std::string>> { return std::nullopt; };
    env.writeText = [](const std::string&, const std::string&) {};
    env.writeTextList = [](const std::string&, const std::vector<std::string>&) {};
    AstroCalendarPage page;
    page.initialDateTime = DateTime::local(2026, 12, 16, 21, 30);
    page.latitude = 46.5;
    page.longitude = 7.25;
    page.onDateTimePicked = [this](const DateTime& t) { picked.push_back(t); };
    page.planDates = {DateTime::local(2026, 12, 24, 20)};
    state = std::make_unique<AstroCalendarState>(std::move(page), env);
    state->open();
    // Waits for the first load with a limit of 30 seconds, so a load that hangs does not block the
    // test run for good.
    orvane::testing::runLoopUntil([&] { return !state->eventsLoading(); }, std::chrono::seconds(30));
    return *state;
  }
  void TearDown() override {
    // The window goes first because its views were built with a reference to the state and must
    // not outlive it.
    window.reset();
    state.reset();
    // Month computations started by the last pages finish before the cache
    // is emptied, so none outlives the test.
    orvane::testing::runLoopFor(std::chrono::milliseconds(50));
    // The cache is shared between tests. Emptying it keeps one test's made-up records from
    // answering another test's query for the same month.
    skyEventListCache().clear();
    CalendarViewsScreensTest::TearDown();
  }

  AstroCalendarEnvironment env;
  std::unique_ptr<AstroCalendarState> state;
  std::vector<DateTime> picked;
  int closes = 0;
};

TEST_F(CalendarStateScreensTest, MonthGridWithDayDetailsFollowsPicksAndCollapsesToAWeek) {
  // Two records fall on the selected day and one on 2 December. All three are in the month shown,
  // so two cards prove that the details pick out the day.
  AstroCalendarState& s = open({fullMoon(16, 20), fullMoon(16, 22), fullMoon(2, 3)});
  auto* both = new QWidget;
  auto* layout = new QVBoxLayout(both);
  auto* column = new CalendarGridColumn(s, calendarEventPresentation());
  column->setMinimumHeight(420);
  auto* details = new CalendarDayDetails(s, false, calendarEventPresentation());
  details->setMinimumHeight(260);
  layout->addWidget(column);
  layout->addWidget(details);
  showPage(both, 460);
  frames();
  ASSERT_NE(details->content(), nullptr);
  ASSERT_TRUE(s.events());
  const auto dayCards = cardsIn(details->content());
  ASSERT_EQ(dayCards.size(), 2u);
  for (auto* card : dayCards) EXPECT_EQ(card->content().rowTime.day, 16);
  snapshot(both, "calendar_month_grid_with_details");

  // A day without events says so.
  s.pickDay({2026, 12, 17});
  settle();
  frames();
  auto* empty = details->findChild<QLabel*>("calendar.details.empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "No astro events on this day.");
  // The one entry comes from the pick of the 17th: opening the calendar on its start day reports
  // nothing.
  EXPECT_EQ(picked.size(), 1u);

  s.toggleWeekView();
  settle();
  frames();
  EXPECT_EQ(s.view(), CalendarView::week);
  EXPECT_TRUE(column->strip()->model().weekMode());
  // One row of cells is left, so the pager has to give up most of its height although the column
  // keeps its minimum of 420 px.
  EXPECT_LT(column->pager()->height(), 120);
  s.pickDay(kDay);
  settle();
  frames();
  snapshot(both, "calendar_week_strip_with_details");
}

TEST_F(CalendarStateScreensTest, MonthGridShowsTheComputedEventsOfEveryFamily) {
  // December 2026 at the page's place, as the calendar's worker computes it.
  SkyEventRequest request;
  // Zurich is one hour ahead of UTC in December, so 60 minutes gives the same month window as the
  // zone name used by the state.
  request.zone.fixedOffsetMinutes = 60;
  const auto [start, end] = monthEventWindow(request.zone, 2026, 12);
  request.rangeStartMicroseconds = start;
  request.rangeEndMicroseconds = end;
  request.latitude = 46.5;
  request.longitude = 7.25;
  request.galaxyEyeMinApex = 20;
  request.galaxyEyeMaxApex = 60;
  const std::vector<SkyEventRecord> records = computeSkyEventRecords(request);
  // The computed records replace the hand-made ones but take the same path through the stubbed
  // source, including its range filter.
  AstroCalendarState& s = open(records);
  auto* both = new QWidget;
  auto* layout = new QVBoxLayout(both);
  auto* column = new CalendarGridColumn(s, calendarEventPresentation());
  column->setMinimumHeight(420);
  auto* details = new CalendarDayDetails(s, false, calendarEventPresentation());
  details->setMinimumHeight(300);
  layout->addWidget(column);
  layout->addWidget(details);
  showPage(both, 460);
  // The Geminids peak on 14 December.
  s.pickDay({2026, 12, 14});
  settle();
  frames();
  ASSERT_TRUE(s.events());
  // Collects the kinds over all loaded events, not just the picked day's; the details are checked
  // separately below for having at least one card on the 14th.
  std::set<SkyEventKind> kinds;
  for (const SkyEventRecord& r : *s.events()) kinds.insert(r.kind);
  EXPECT_TRUE(kinds.count(SkyEventKind::meteorShower));
  EXPECT_TRUE(kinds.count(SkyEventKind::sunMoonSameTrack));
  ASSERT_NE(details->content(), nullptr);
  EXPECT_FALSE(cardsIn(details->content()).empty());
  snapshot(both, "calendar_month_grid_computed_events");
}

TEST_F(CalendarStateScreensTest, PickerWheelsMoveTheCalendarAtOnce) {
  AstroCalendarState& s = open({});
  auto* column = new CalendarGridColumn(s, calendarEventPresentation());
  column->setMinimumHeight(420);
  showPage(column);
  openMonthYearPicker(s, column);
  settle();
  // The wheels are looked up by object name from the window, since the picker is opened above the
  // page and need not be a child of the column.
  auto* years = window->findChild<PickerWheel*>("calendar.picker.years");
  auto* months = window->findChild<PickerWheel*>("calendar.picker.months");
  ASSERT_NE(years, nullptr);
  ASSERT_NE(months, nullptr);
  // Index 150 stands for 2026 and each step is one year. Months count from zero, so December is
  // 11.
  EXPECT_EQ(years->currentIndex(), 150);
  EXPECT_EQ(months->currentIndex(), 11);
  snapshot(window.get(), "calendar_month_year_picker");
  // Three steps back from index 11 is 8, September. The anchor is read with no settle() in
  // between, so the calendar has to move while the wheel is turned; the year step after it must
  // keep September.
  months->scrollBy(-3);
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2026, 9, 1}));
  years->scrollBy(-1);
  EXPECT_EQ(s.monthAnchor(), (base::CalendarDate{2025, 9, 1}));
  snapshot(column, "calendar_period_strip_after_picker");
}

class AgendaScreensTest : public CalendarViewsScreensTest {
 protected:
  // The agenda over the test's rows; with `source` over those instead, and
  // inside `host` (a view of the page) when one is given. Waits until it has
  // loaded when `waitReady`.
  DayAgendaView* openAgenda(AgendaViewState::EventSource source = {}, QWidget* host = nullptr, bool waitReady = true) {
    DayAgendaConfig config;
    // An empty function counts as no source, which is why a test can pass {} and still name a
    // host.
    config.eventSource = source ? std::move(source) : rowsOfTheTest();
    config.initialDate = {2026, 12, 16, 20, 15};
    config.onEventTap = [this](const DayRow&) { ++taps; };
    config.syncDayFromAgenda = [this](const base::CalendarDate& d) { synced.push_back(d); };
    // Fixed three days after the start day, so that going back to now is a visible move and does
    // not depend on the real date.
    config.now = [] { return WallClock{2026, 12, 19, 9, 0}; };
    auto* view = new DayAgendaView(std::move(config));
    view->setMinimumHeight(520);
    if (host) {
      host->layout()->addWidget(view);
      // Shown without settling, because the agenda spins a progress indicator while it loads.
      showPage(host, 420, false);
    } else {
      showPage(view, 420, false);
    }
    if (!waitReady) return view;
    // A frame is drawn on each pass so that loading steps tied to frames can go on; waiting on the
    // event loop alone might not bring the view to ready.
    orvane::testing::runLoopUntil([&] {
      frames(1);
      return view->ready();
    });
    frames();
    return view;
  }
  AgendaViewState::EventSource rowsOfTheTest() {
    // The returned source keeps a pointer to the test, so no load may resume after the test is
    // gone; the tests call drain() for that.
    return [this](base::CalendarDate day) -> QCoro::Task<std::vector<DayRow>> {
      ++asked;
      // Rows come from a worker: the answer always arrives later.
      co_await platform::delay(std::chrono::milliseconds(1));
      std::vector<DayRow> rows;
      // Days 15 and 18 have no rows while 16 and 17 do, which gives gaps on both sides of the
      // start day.
      if (day.day % 3 == 0) co_return rows;  // a quiet day now and then
      for (const auto& base : {sunMoon(EventType::Sunrise, 8, 10, 122), interval(EventType::CivilSet, 16, 40),
                               sunMoon(EventType::Moonrise, 20, 15, 80)}) {
        // The templates are dated on the fixed start day, so each is copied and moved to the day
        // asked for. Their times of day stay as they are.
        DayRow row = base;
        std::visit(
            [&](auto& r) {
              using T = std::decay_t<decltype(r)>;
              // An interval has two dated ends and both must move; changing just the start would
              // leave the end on 16 December. Row kinds other than these two would pass through
              // unchanged.
              if constexpr (std::is_same_v<T, TwilightIntervalRow>) {
                r.start.time.year = r.end.time.year = day.year;
                r.start.time.month = r.end.time.month = day.month;
                r.start.time.day = r.end.time.day = day.day;
              } else if constexpr (std::is_same_v<T, SunMoonEventRow>) {
                r.entry.time.year = day.year;
                r.entry.time.month = day.month;
                r.entry.time.day = day.day;
              }
            },
            row);
        rows.push_back(row);
      }
      co_return rows;
    };
  }
  // Lets running batches end before the view goes.
  // The test ends only once no load of more days is in flight: a loaded
  // machine can take many seconds to build them. No frames are drawn
  // meanwhile, so that no scroll to an edge starts another load.
  void drain(DayAgendaView* view) {
    EXPECT_TRUE(orvane::testing::runLoopUntil(
        [&] {
          platform::drainMicrotasks();
          return !view->model().forwardBusy() && !view->model().backwardBusy();
        },
        std::chrono::seconds(60)));
  }
  int asked = 0;
  int taps = 0;
  std::vector<base::CalendarDate> synced;
};

TEST_F(AgendaScreensTest, OpensOnTheStartDayWithAPinnedHeaderAndMarksATappedEvent) {
  DayAgendaView* view = openAgenda();
  ASSERT_TRUE(view->ready());
  // With the start day's header at the top the pinned header shows that day.
  auto* bar = view->scrollArea()->verticalScrollBar();
  EXPECT_EQ(view->scrollOffset(), 0) << "opened on the start day";
  // The bar counts from the top of the loaded list, while the offset counts from the start day's
  // header. Taking one from the other puts that header at the top edge.
  bar->setValue(bar->value() - view->scrollOffset());
  frames();
  EXPECT_EQ(view->scrollOffset(), 0);
  ASSERT_TRUE(view->pinnedDay());
  EXPECT_EQ(*view->pinnedDay(), kDay);
  EXPECT_FALSE(view->model().backwardDays().empty());
  // Quiet days (every third) are left out.
  for (const auto& day : view->model().forwardDays()) EXPECT_NE(day.day.day % 3, 0);
  snapshot(view, "calendar_day_view");

  const auto cards = view->cards();
  // The agenda holds a Sunrise card for each loaded day with events, also outside the viewport. A
  // card with an empty visible region could not be clicked, so one on screen is chosen.
  auto it = std::find_if(cards.begin(), cards.end(), [](DayRowCard* c) {
    return c->content().title == "Sunrise" && !c->visibleRegion().isEmpty();
  });
  ASSERT_NE(it, cards.end());
  // The agenda opened at 20:15 and this card's time is 08:10, so it starts without a border and
  // gets it from the tap.
  EXPECT_EQ((*it)->highlightOpacity(), 0.0);
  click(*it, QPoint(40, (*it)->height() / 2));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ((*it)->highlightOpacity(), 1.0);

  // Scrolling into earlier days makes the pinned header and the page follow.
  view->scrollArea()->verticalScrollBar()->setValue(view->scrollArea()->verticalScrollBar()->value() - 200);
  frames();
  ASSERT_TRUE(view->pinnedDay());
  EXPECT_LT(*view->pinnedDay(), kDay);
  ASSERT_FALSE(synced.empty());
  EXPECT_EQ(synced.back(), *view->pinnedDay());
  drain(view);
}

TEST_F(AgendaScreensTest, ThePadStepsOneCalendarDayAndTodayHighlightsNow) {
  DayAgendaView* view = openAgenda();
  view->showNextDay();
  orvane::testing::runLoopUntil([&] {
    frames(1);
    return view->ready();
  });
  EXPECT_EQ(view->navigationDay(), (base::CalendarDate{2026, 12, 17}));
  // Two steps in a row without waiting: the second has to count from the day the first one set, 17
  // to 16 to 15, not from what has been loaded. The 15th has no events and is still a valid day to
  // step to.
  view->showPreviousDay();
  view->showPreviousDay();
  orvane::testing::runLoopUntil([&] {
    frames(1);
    // The day is part of the condition because ready() alone could still be true from before the
    // steps.
    return view->ready() && view->navigationDay() == base::CalendarDate{2026, 12, 15};
  });
  EXPECT_EQ(view->navigationDay(), (base::CalendarDate{2026, 12, 15}));
  view->returnAgendaToNow();
  orvane::testing::runLoopUntil([&] {
    frames(1);
    return view->ready() && view->navigationDay() == base::CalendarDate{2026, 12, 19};
  });
  // Besides moving to today, the agenda takes the full time of day from the configured clock as
  // its highlight.
  EXPECT_EQ(view->highlightTime(), (WallClock{2026, 12, 19, 9, 0}));
  drain(view);
}

TEST_F(AgendaScreensTest, TheStickyHeaderAndTheStepButtonsFloatOverTheLoadedList) {
  DayAgendaView* view = openAgenda();
  ASSERT_NE(view->stickyHeader(), nullptr);
  EXPECT_TRUE(view->stickyHeader()->isVisible());
  EXPECT_TRUE(view->stickyHeader()->filled());
  EXPECT_TRUE(view->stickyHeader()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "it takes no touches";
  EXPECT_EQ(view->stickyHeader()->mapTo(view, QPoint(0, 0)), QPoint(0, 0)) << "across the list's top edge";
  EXPECT_FALSE(view->stickyHeader()->text().isEmpty());
  // Without a frame the buttons float 12 px from the right and bottom edges.
  common::CalendarStepButtons* steps = view->stepButtons();
  ASSERT_TRUE(steps->isVisible());
  // QRect::right() is the last pixel inside the rectangle, x + width - 1, so one more is
  // subtracted to get the gap; bottom() works the same way.
  EXPECT_EQ(view->width() - steps->geometry().right() - 1, 12);
  EXPECT_EQ(view->height() - steps->geometry().bottom() - 1, 12);
  EXPECT_FALSE(view->progressView()->isVisible());
  EXPECT_FALSE(view->emptyView()->isVisible());
  // The next button steps a day forward.
  click(steps->nextButton(), steps->nextButton()->rect().center());
  orvane::testing::runLoopUntil([&] {
    frames(1);
    return view->ready() && view->navigationDay() == base::CalendarDate{2026, 12, 17};
  });
  EXPECT_EQ(view->navigationDay(), (base::CalendarDate{2026, 12, 17}));
  drain(view);
}

TEST_F(AgendaScreensTest, UntilLoadedOnlyTheProgressShowsEvenWithDaysPresent) {
  // The days after the anchor come at once; those before it wait for the gate.
  struct Gate {
    bool open = false;
    std::vector<platform::Completer<int>> waiting;
  };
  // Shared between the row source and the test, so it stays valid for as long as either may use
  // it.
  auto gate = std::make_shared<Gate>();
  DayAgendaView* view = openAgenda(
      [rows = rowsOfTheTest(), gate](base::CalendarDate day) -> QCoro::Task<std::vector<DayRow>> {
        if (day < kDay && !gate->open) {
          platform::Completer<int> opened;
          // The list keeps a copy of the completer, and the test finishes the wait through that
          // copy while the coroutine awaits its own.
          gate->waiting.push_back(opened);
          co_await opened;
        }
        co_return co_await rows(day);
      },
      nullptr, false);
  // Stops in the half-loaded state under test: days after the anchor are present and the search
  // backwards is still held.
  orvane::testing::runLoopUntil([&] {
    frames(1);
    return !view->model().forwardDays().empty() && view->model().backwardBusy();
  });
  frames();
  ASSERT_FALSE(view->model().forwardDays().empty());
  EXPECT_FALSE(view->ready());
  EXPECT_TRUE(view->progressView()->isVisible());
  EXPECT_FALSE(view->scrollArea()->isVisible());
  EXPECT_FALSE(view->stickyHeader()->isVisible());
  EXPECT_FALSE(view->stepButtons()->isVisible());
  EXPECT_FALSE(view->emptyView()->isVisible());
  snapshot(view, "sky_event_list_loading");
  // Opened before the waiters are released. A resumed load may ask for still earlier days; with
  // the gate closed these would add themselves to the list being walked and wait with nobody left
  // to complete them.
  gate->open = true;
  for (auto& waiting : gate->waiting) waiting.complete(0);
  orvane::testing::runLoopUntil([&] {
    frames(1);
    return view->ready();
  });
  EXPECT_TRUE(view->stepButtons()->isVisible());
  drain(view);
}

TEST_F(AgendaScreensTest, WithoutAnyDayTheListShowsItsEmptyView) {
  // Each day answers at once with no rows. openAgenda() still waits for ready(), so the search for
  // days with events has to end by itself in both directions.
  DayAgendaView* view = openAgenda([](base::CalendarDate) -> QCoro::Task<std::vector<DayRow>> { co_return {}; });
  EXPECT_TRUE(view->model().forwardDays().empty());
  EXPECT_TRUE(view->model().backwardDays().empty());
  EXPECT_NE(dynamic_cast<SkyEventListEmptyView*>(view->emptyView()), nullptr);
  EXPECT_TRUE(view->emptyView()->isVisible());
  EXPECT_FALSE(view->progressView()->isVisible());
  EXPECT_FALSE(view->scrollArea()->isVisible());
  EXPECT_FALSE(view->stepButtons()->isVisible());
  snapshot(view, "sky_event_list_empty");
  drain(view);
}

TEST_F(AgendaScreensTest, AnEnclosingFrameTakesTheListAndTheButtons) {
  auto* host = new QWidget;
  // openAgenda() adds the view to the host's layout, so the host needs one beforehand.
  host->setLayout(new QVBoxLayout);
  host->layout()->setContentsMargins(0, 0, 0, 0);
  int built = 0;
  QWidget* givenList = nullptr;
  // The frame lives on the test's stack and the scope holds its address, so the scope is withdrawn
  // at the end, before the frame is destroyed.
  SkyEventListFrame frame{[&](QWidget* context, QWidget* list, QWidget* buttons) {
    ++built;
    givenList = list;
    // The buttons in a column of their own beside the list.
    auto* row = new QWidget(context);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list takes all spare width and the buttons keep their own at the top, which is why the
    // checks below expect them at or beyond the list's width and at y = 0.
    layout->addWidget(list, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);
    return row;
  }};
  // Provided before the agenda is created, as the view looks for a frame among its surroundings
  // when it builds its list.
  platform::ui::provideScope(host, &frame);
  DayAgendaView* view = openAgenda({}, host);
  EXPECT_EQ(findSkyEventListFrame(view), &frame);
  EXPECT_EQ(built, 1);
  ASSERT_NE(givenList, nullptr);
  EXPECT_TRUE(givenList->isAncestorOf(view->stickyHeader())) << "the list comes with its header";
  EXPECT_TRUE(givenList->isAncestorOf(view->scrollArea()));
  common::CalendarStepButtons* steps = view->stepButtons();
  EXPECT_TRUE(steps->isVisible());
  EXPECT_GE(steps->mapTo(view, QPoint(0, 0)).x(), givenList->width()) << "placed by the frame, beside the list";
  EXPECT_EQ(steps->mapTo(view, QPoint(0, 0)).y(), 0);
  snapshot(view, "sky_event_list_framed");
  // A rebuild keeps the frame's placement.
  view->showNextDay();
  orvane::testing::runLoopUntil([&] {
    frames(1);
    return view->ready() && view->navigationDay() == base::CalendarDate{2026, 12, 17};
  });
  // Stepping a day reloads the content but must reuse the row the frame built; a second call would
  // hand the list and buttons to a new parent.
  EXPECT_EQ(built, 1);
  drain(view);
  platform::ui::withdrawScope<SkyEventListFrame>(host);
}

}  // namespace
}  // namespace orvane::planning
