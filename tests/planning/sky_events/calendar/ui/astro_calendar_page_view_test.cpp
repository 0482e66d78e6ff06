/*
 * Drives the whole calendar page in a real window, with its clock, storage, event computation and
 * day source replaced by objects the tests control. The fixture fills an environment with
 * callbacks that record what the page does, opens the page on a navigator above a blank page, and
 * settles animations, microtasks and Qt events before anything is checked. The tests then click
 * controls or change the page's state and compare widgets with the recorded messages, stored
 * values and agenda builds. The last test checks the event icons and their cache without a page.
 */
#include "planning/sky_events/calendar/ui/astro_calendar_page_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/sky_events/calendar/ui/agenda_filter_controls.h"
#include "planning/sky_events/calendar/ui/calendar_tab_bar.h"
#include "planning/sky_events/calendar/ui/calendar_legend_sheet.h"
#include "planning/sky_events/calendar/ui/calendar_presentation_defaults.h"
#include "planning/sky_events/calendar/ui/sky_event_icon.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::planning {
namespace {

// Holds nothing, since the tests only need an entry for the day and draw no mark from it.
struct NightData : CalendarDayData {};

// A night source that answers at once, for the kind bar and its legend.
class NightSource : public CalendarDataSource {
 public:
  CalendarKind kind() const override { return CalendarKind::night; }
  // Answers with the same single day for whatever range is asked; 20261216 is the day key of the
  // date on which the page opens.
  QCoro::Task<CalendarRangeData> loadRange(base::DateTime, base::DateTime, base::CalendarDate, double, double) override {
    // Lets a test tell one reload from none or two by comparing counts before and after.
    ++loads;
    co_return CalendarRangeData{{20261216, std::make_shared<NightData>()}};
  }
  void paintCellMark(QPainter&, const QRectF&, const CalendarDayData*, bool) const override {}
  QWidget* buildDayDetails(QWidget* parent, const base::CalendarDate&, const CalendarDayData*, const base::CalendarDate&, double,
                           double) const override {
    return new QWidget(parent);
  }
  std::vector<CalendarLegendEntry> legendEntries(const QWidget*) const override {
    // The second entry has no colour of its own, so both forms of a legend entry are covered.
    return {{"★", QColor(0xFF, 0xC9, 0x3C), "Moonless darkness"}, {"●", std::nullopt, "Core above the horizon"}};
  }
  QString label(const QWidget*) const override { return "Night"; }
  QIcon icon(const QColor&, int) const override { return {}; }
  QString description(const QWidget*) const override { return "Dark hours of each night."; }
  int loads = 0;
};

// The environment's callbacks capture the fixture, so the page has to be gone before the fixture's
// members are; the destructor sees to that.
class AstroCalendarPageViewTest : public ::testing::Test {
 protected:
  AstroCalendarPageViewTest() {
    // Relies on the kinds being numbered from zero without gaps.
    for (int i = 0; i < kAgendaFilterKindCount; ++i) env.agendaFilterKinds.push_back(static_cast<AgendaFilterKind>(i));
    env.agendaFilterName = [](AgendaFilterKind kind) { return std::string(agendaFilterKindName(kind)); };
    // Three days after the date on which the page opens, so that going to today is a visible
    // change.
    env.today = [] { return base::CalendarDate{2026, 12, 19}; };
    env.currentYear = [] { return std::int64_t{2026}; };
    env.firstWeekday = [] { return 1; };
    env.dataSources = [this] { return std::vector<std::shared_ptr<CalendarDataSource>>{night}; };
    env.zone = [] { return CalendarZone{"Europe/Zurich", std::nullopt}; };
    // Each computation stays pending, since no test completes it, and the page is therefore
    // checked while its events are still loading.
    env.computeEvents = [this](EventRangeQuery) -> QCoro::Task<SharedSkyEventList> {
      eventComputations.emplace_back();
      // A copy is awaited because a later call may grow the vector and move its elements while
      // this coroutine is suspended.
      const platform::Completer<SharedSkyEventList> result = eventComputations.back();
      co_return co_await result;
    };
    env.readText = [this](const std::string& key) -> std::optional<std::string> {
      // Nothing stored and an empty stored text are different answers, so a missing key gives no
      // value.
      if (texts.count(key) == 0) return std::nullopt;
      return texts.at(key);
    };
    env.writeText = [this](const std::string& key, const std::string& value) { texts[key] = value; };
    env.writeTextList = [this](const std::string& key, const std::vector<std::string>& value) { lists[key] = value; };
    env.showMessage = [this](const char* key) { messages.emplace_back(key); };
  }

  // The order matters. The window goes first, while the objects its widgets refer to still exist,
  // and then the microtasks and deferred deletes it left behind are run. Only then are the pending
  // computations ended with an error, so that their coroutines can finish. The cache is cleared
  // last, because it is shared beyond this fixture and would carry lists into the next test.
  ~AstroCalendarPageViewTest() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto& computation : eventComputations) {
      if (!computation.isCompleted()) computation.completeError(std::make_exception_ptr(std::runtime_error("over")));
    }
    skyEventListCache().clear();
  }

  // Builds the window, its texts and the navigator, then pushes the calendar page and returns it
  // once it has settled. The navigator's route holds the page, so the pointer is good only while
  // that route exists. Stored texts and offerSplit must be set before the call, as they are read
  // on the way.
  AstroCalendarPageView* open(QSize size, std::optional<bool> startInDayView = std::nullopt) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The window is the parent and deletes the navigator with it, so no test deletes it by hand.
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(size);
    window->show();
    // A blank page lies underneath, so closing the calendar page leaves another route on the
    // navigator to compare with.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
    settle();
    AstroCalendarPage page;
    page.initialDateTime = base::DateTime::local(2026, 12, 16, 21, 30);
    page.latitude = 46.5;
    page.longitude = 7.25;
    page.startInDayView = startInDayView;
    // The extra entry is the plan marker, which the events legend adds to its categories.
    page.extraLegendEntries = {{"Plan", QColor(0x3F, 0xE3, 0xB4), 8}};
    // Stands in for the agenda: it notes the moment and the filter it was built with and shows a
    // label. The callback is kept so that a test can play the part of an agenda being scrolled; it
    // is empty when the page passes none.
    page.agendaForDateTime = [this](QWidget* parent, const base::DateTime& at, const AgendaFilter& filter,
                                    std::function<void(const base::CalendarDate&)> syncDay) {
      agendaBuilds.push_back({at, filter});
      agendaSync = std::move(syncDay);
      auto* label = new QLabel(QString("Agenda of %1").arg(at.day()), parent);
      return label;
    };
    if (offerSplit) {
      // A stand-in for the home workspace: halves side by side from 840 × 480.
      page.workspaceSplitAvailable = [](const QWidget* context) {
        return context->width() >= 840 && context->height() >= 480;
      };
      page.buildWorkspaceSplit = [](const QWidget*, QWidget* first, QWidget* second) -> QWidget* {
        auto* split = new QWidget;
        split->setObjectName("test_split");
        auto* row = new QHBoxLayout(split);
        row->addWidget(first);
        row->addWidget(second);
        return split;
      };
    }
    CalendarViewSlots views;
    views.calendarColumn = [](AstroCalendarState&, QWidget* parent) {
      auto* column = new QLabel("grid", parent);
      // The label alone would be only a line high, so the minimum gives the column a height nearer
      // to that of a grid.
      column->setMinimumHeight(300);
      return column;
    };
    // Records which form was asked for, so a test can tell details beside the grid from details
    // below it.
    views.dayDetails = [this](AstroCalendarState&, bool sideBySide, QWidget* parent) {
      detailForms.push_back(sideBySide);
      return new QLabel("details", parent);
    };
    auto* view = new AstroCalendarPageView(std::move(page), env, defaultCalendarPresentation(), std::move(views));
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(view)));
    settle();
    return view;
  }

  // Repeats the round three times because one step can cause work for another: the end of an
  // animation may queue a microtask, which may post an event, which may delete a widget. The
  // deferred deletes are sent explicitly, since processEvents leaves them in the queue.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Clicks the middle of the segment in the control's own coordinates, so the test follows the
  // layout and holds no fixed pixel positions.
  static void tapSegment(common::widgets::SegmentedPickerView* control, int index) {
    QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(index).center().toPoint());
  }

  platform::ui::ManualAnimationClock clock;
  std::shared_ptr<NightSource> night = std::make_shared<NightSource>();
  AstroCalendarEnvironment env;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  std::map<std::string, std::string> texts;
  std::map<std::string, std::vector<std::string>> lists;
  std::vector<std::string> messages;
  // One entry for each time the agenda is built; the last one shows what the page passes now.
  std::vector<std::pair<base::DateTime, AgendaFilter>> agendaBuilds;
  // Has an effect only when set before open(), which decides there whether the page gets the split
  // callbacks.
  bool offerSplit = false;
  // Replaced at each agenda build, so it also shows whether the newest agenda was given a
  // callback.
  std::function<void(const base::CalendarDate&)> agendaSync;
  std::vector<bool> detailForms;
  // One entry for each call of computeEvents, all ended by the destructor.
  std::vector<platform::Completer<SharedSkyEventList>> eventComputations;
};

TEST_F(AstroCalendarPageViewTest, TheViewControlSwapsTheKindBarForTheFilterRow) {
  AstroCalendarPageView* view = open({820, 900});
  ASSERT_NE(view->viewControl(), nullptr);
  EXPECT_EQ(view->viewControl()->selectedIndex(), 0);
  EXPECT_TRUE(view->kindBar()->isVisible());
  EXPECT_FALSE(view->filterRow()->isVisible());
  EXPECT_FALSE(view->sideBySide());
  // Comparing the whole list also shows that opening the page builds the details exactly once.
  EXPECT_EQ(detailForms, std::vector<bool>{false});
  snapshot("astro_calendar_month");

  tapSegment(view->viewControl(), 1);
  settle();
  EXPECT_EQ(view->state().view(), CalendarView::day);
  EXPECT_EQ(view->viewControl()->selectedIndex(), 1);
  EXPECT_FALSE(view->kindBar()->isVisible());
  EXPECT_TRUE(view->filterRow()->isVisible());
  EXPECT_EQ(view->filterRow()->summary(), "All events");
  ASSERT_FALSE(agendaBuilds.empty());
  // The agenda starts at the full moment given to the page, including 21:30, and not at the start
  // of the day.
  EXPECT_EQ(agendaBuilds.back().first, base::DateTime::local(2026, 12, 16, 21, 30));
  EXPECT_EQ(texts["astro_cal_view"], "day");
  snapshot("astro_calendar_events_view");

  // The agenda is built again with the filter as it is after a change.
  view->state().toggleAgendaFilterKind(AgendaFilterKind::plan);
  settle();
  // All 12 kinds were on, so switching one off gives the "11 selected" below.
  EXPECT_EQ(agendaBuilds.back().second.count(AgendaFilterKind::plan), 0u);
  EXPECT_EQ(view->filterRow()->summary(), "11 selected");
}

TEST_F(AstroCalendarPageViewTest, WideWindowsShowTheDetailsBesideTheGrid) {
  // The grid and the details share the width here, unlike in the 820 pixel window of the other
  // tests.
  AstroCalendarPageView* view = open({1200, 800});
  EXPECT_TRUE(view->sideBySide());
  EXPECT_EQ(detailForms.back(), true);
  QWidget* column = view->findChild<QWidget*>("astro_calendar_column");
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->width(), 648) << "54 % of 1200";
  snapshot("astro_calendar_wide");
}

// Covers both directions of the split: a page of 1200 × 800 takes it and links the agenda to the
// grid, and a narrower one drops it again.
TEST_F(AstroCalendarPageViewTest, InTheWorkspaceSplitTheGridFollowsTheDayAtTheAgendasTop) {
  offerSplit = true;
  AstroCalendarPageView* view = open({1200, 800}, /*startInDayView=*/true);
  ASSERT_EQ(view->state().view(), CalendarView::day);
  QWidget* split = view->findChild<QWidget*>("test_split");
  ASSERT_NE(split, nullptr) << "a page this large takes the split";
  EXPECT_NE(split->findChild<QWidget*>("astro_calendar_column"), nullptr);
  EXPECT_NE(split->findChild<QWidget*>("astro_calendar_agenda"), nullptr);
  ASSERT_TRUE(agendaSync) << "the agenda in the split reports its top day";
  // Plays an agenda scrolled to another day, in the next year, so that the grid has to change its
  // month as well.
  agendaSync(base::CalendarDate{2027, 1, 3});
  settle();
  EXPECT_EQ(view->state().selectedDay(), (base::CalendarDate{2027, 1, 3}));
  EXPECT_EQ(view->state().selectedDateTime(), base::DateTime::local(2026, 12, 16, 21, 30))
      << "following the agenda picks no time";
  snapshot("astro_calendar_events_split");

  // Too narrow for the split: the agenda alone, with nothing to report to.
  window->resize(820, 800);
  navigator->resize(820, 800);
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view->findChild<QWidget*>("test_split"), nullptr);
  EXPECT_FALSE(agendaSync);
}

TEST_F(AstroCalendarPageViewTest, TheTodayButtonSaysWhenTodayIsSelected) {
  AstroCalendarPageView* view = open({820, 900});
  // The page opens on the 16th, so the first click moves to the 19th; the second finds the 19th
  // already selected and only says so.
  QTest::mouseClick(view->todayButton(), Qt::LeftButton);
  EXPECT_EQ(view->state().selectedDay(), (base::CalendarDate{2026, 12, 19}));
  QTest::mouseClick(view->todayButton(), Qt::LeftButton);
  EXPECT_EQ(messages, (std::vector<std::string>{"astro_back_to_today", "astro_already_today"}));
  EXPECT_EQ(navigator->currentRoute()->page(), view) << "the today button never closes the page";
}

TEST_F(AstroCalendarPageViewTest, ASecondTapOnTheSelectedDayClosesThePage) {
  AstroCalendarPageView* view = open({820, 900});
  // The 16th is already selected because the page opened on it, so this one call counts as the
  // second tap.
  view->state().pickDay({2026, 12, 16});
  settle();
  EXPECT_NE(navigator->currentRoute()->page(), view);
}

TEST_F(AstroCalendarPageViewTest, KindBarOffersTheSourcesAndDescribesTheChosenKind) {
  AstroCalendarPageView* view = open({820, 900});
  const auto& segments = view->kindBar()->segments();
  // One segment for the sky events and one for the single source that the environment offers.
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0]->text(), "Sky events");
  EXPECT_TRUE(segments[0]->isCurrent());
  EXPECT_EQ(view->kindBar()->infoButton()->toolTip(), "Calendar event icons");
  // Enters the week view first, so that the check for the month view below shows that choosing a
  // kind leaves the week.
  view->state().toggleWeekView();
  settle();
  QTest::mouseClick(segments[1], Qt::LeftButton);
  settle();
  EXPECT_EQ(view->state().kind(), CalendarKind::night);
  EXPECT_EQ(view->state().view(), CalendarView::month);
  EXPECT_TRUE(view->description()->isShown());
  EXPECT_EQ(view->description()->text(), "Dark hours of each night.");
  EXPECT_EQ(view->kindBar()->infoButton()->toolTip(), "Night Calendar Key");
  // The source is not asked before its kind is chosen, and then only once.
  EXPECT_EQ(night->loads, 1);
  snapshot("astro_calendar_night_kind");

  view->state().setCalendarView(CalendarView::day);
  settle();
  EXPECT_FALSE(view->description()->isShown());
  EXPECT_FALSE(view->description()->isVisible());
}

struct SummaryCase {
  const char* what;
  std::vector<AgendaFilterKind> on;
  QString summary;
};

TEST_F(AstroCalendarPageViewTest, FilterSummaryNamesAllNoneOneOrACount) {
  // Starts in the day view, the one that shows the filter row.
  AstroCalendarPageView* view = open({820, 900}, true);
  const SummaryCase cases[] = {
      {"none", {}, "No events"},
      {"only plans", {AgendaFilterKind::plan}, "Plans"},
      {"only the Sun", {AgendaFilterKind::sun}, "Sun"},
      {"three", {AgendaFilterKind::sun, AgendaFilterKind::moon, AgendaFilterKind::meteor}, "3 selected"},
  };
  for (const SummaryCase& c : cases) {
    // The state is shared by all the cases, so each starts from an empty filter; otherwise a
    // toggle could switch off a kind left on by the case before.
    view->state().setAllAgendaFilterKinds(false);
    for (const AgendaFilterKind kind : c.on) view->state().toggleAgendaFilterKind(kind);
    EXPECT_EQ(agendaFilterSummary(view->state(), view->presentation(), view), c.summary) << c.what;
  }
}

TEST_F(AstroCalendarPageViewTest, FilterSheetDisablesWhatWouldChangeNothing) {
  AstroCalendarPageView* view = open({820, 900}, true);
  // Built directly on the page's state, without opening a sheet over the page, so its buttons
  // change the same filter that the page uses.
  AgendaFilterSheetContent sheet(view->state(), view->presentation(), view);
  sheet.resize(420, 760);
  sheet.show();
  settle();
  ASSERT_EQ(sheet.rows().size(), 12u);
  // With everything on, selecting all would change nothing, so only the other button is enabled;
  // the click below reverses the two.
  EXPECT_FALSE(sheet.selectAllButton()->isEnabled());
  EXPECT_TRUE(sheet.unselectAllButton()->isEnabled());
  EXPECT_EQ(sheet.rows()[2]->text(), "Milky Way");
  EXPECT_EQ(sheet.rows()[11]->text(), "Plans");
  EXPECT_TRUE(sheet.grab().save(common::testing::snapshotDir() + "/astro_calendar_filter_sheet.png"));

  QTest::mouseClick(sheet.unselectAllButton(), Qt::LeftButton);
  EXPECT_TRUE(view->state().agendaFilter().empty());
  EXPECT_TRUE(sheet.selectAllButton()->isEnabled());
  EXPECT_FALSE(sheet.unselectAllButton()->isEnabled());
  EXPECT_EQ(lists["astro_cal_filter_v2"], std::vector<std::string>{});

  // From the empty filter one click switches on just this kind, and the stored list holds its name
  // alone.
  QTest::mouseClick(sheet.rows()[11], Qt::LeftButton);
  EXPECT_EQ(view->state().agendaFilter(), AgendaFilter{AgendaFilterKind::plan});
  EXPECT_TRUE(sheet.rows()[11]->isOn());
  EXPECT_EQ(lists["astro_cal_filter_v2"], std::vector<std::string>{"plan"});
  // The known list holds all 12 names although one kind is on. That is how a later restore tells a
  // kind that was switched off from one that did not exist when the filter was stored.
  EXPECT_EQ(lists["astro_cal_filter_known"].size(), 12u);
  EXPECT_TRUE(sheet.grab().save(common::testing::snapshotDir() + "/astro_calendar_filter_sheet_plans.png"));
}

TEST_F(AstroCalendarPageViewTest, LegendsListCategoriesOrTheSourcesEntries) {
  AstroCalendarPageView* view = open({820, 900});
  {
    CalendarLegendContent legend(view->state(), view->presentation(), view);
    EXPECT_EQ(legend.rowCount(), kSkyEventCategoryCount + 1) << "the categories and the plan marker";
    legend.resize(420, 640);
    legend.show();
    settle();
    EXPECT_TRUE(legend.grab().save(common::testing::snapshotDir() + "/astro_calendar_events_legend.png"));
  }
  view->state().selectCalendarKind(CalendarKind::night);
  CalendarLegendContent legend(view->state(), view->presentation(), view);
  EXPECT_EQ(legend.title(), "Night Calendar Key");
  // Just the source's own two entries: the plan marker belongs to the sky events and is not added
  // here.
  EXPECT_EQ(legend.rowCount(), 2);
}

// Builds the page by hand because open() gives it no place notifier. A change of place while
// another page lies on top may only be noted; the load has to wait until the calendar is
// uncovered.
TEST_F(AstroCalendarPageViewTest, APlaceChangeWhileCoveredLoadsOnceUncovered) {
  // Keeps a single listener, which the page registers. The returned handle clears it again and
  // refers to this object, so the object must outlive the handle.
  struct Place : platform::Listenable {
    platform::ListenerHandle addListener(std::function<void()> l) override {
      listener = std::move(l);
      return platform::ListenerHandle([this] { listener = {}; });
    }
    std::function<void()> listener;
  };
  auto place = std::make_shared<Place>();
  // Read through a reference by the page, so assigning to it later moves the place.
  double latitude = 46.5;
  window = std::make_unique<QWidget>();
  window->resize(820, 900);
  common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  navigator = new platform::ui::Navigator(window.get());
  navigator->resize(820, 900);
  window->show();
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  AstroCalendarPage page;
  page.initialDateTime = base::DateTime::local(2026, 12, 16, 21, 30);
  page.latitude = latitude;
  page.longitude = 7.25;
  page.placeNotifier = place.get();
  page.readPlace = [&latitude] { return std::pair{latitude, 7.25}; };
  // Opens the page on the night calendar, whose source counts its loads.
  texts["astro_cal_kind"] = "night";
  auto* view = new AstroCalendarPageView(std::move(page), env, defaultCalendarPresentation(), {});
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(view)));
  settle();
  ASSERT_EQ(view->state().kind(), CalendarKind::night);
  // Taken after opening, so the checks below count only what the change of place causes.
  const int loads = night->loads;

  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  settle();
  latitude = 47.0;
  // Calls the page's listener directly, as a notifier would after a change.
  place->listener();
  EXPECT_TRUE(view->state().refreshWhenVisible());
  EXPECT_EQ(night->loads, loads) << "nothing loads while covered";
  navigator->pop();
  settle();
  // The reload waits for the frame after the rebuild.
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_FALSE(view->state().refreshWhenVisible());
  EXPECT_EQ(night->loads, loads + 1) << "the new place loads once the page is on top";
  // The page refers to the place and the latitude, which are locals of this test, so it must go
  // before they do; the fixture's destructor would run too late.
  window.reset();
  settle();
}

TEST(SkyEventIconTest, QuartersMirrorSouthAndTheCacheStaysBounded) {
  SkyEventRecord quarter;
  quarter.kind = SkyEventKind::firstQuarter;
  // How much more light the right half holds than the left.
  const auto rightHeavy = [](const QImage& image) {
    double balance = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // Weighted by alpha, so that transparent pixels count as dark whatever colour they hold.
        const double light = qAlpha(image.pixel(x, y)) * qGray(image.pixel(x, y)) / 255.0;
        balance += x < image.width() / 2 ? -light : light;
      }
    }
    return balance;
  };
  EXPECT_GT(rightHeavy(skyEventIcon(quarter, 20, 45).toImage()), 0) << "first quarter lit on the right";
  EXPECT_LT(rightHeavy(skyEventIcon(quarter, 20, -45).toImage()), 0) << "the lit half changes sides";
  SkyEventRecord full;
  full.kind = SkyEventKind::fullMoon;
  // A full moon has no lit side to swap, so both hemispheres must give the same picture.
  EXPECT_EQ(skyEventIcon(full, 20, 45).toImage(), skyEventIcon(full, 20, -45).toImage());
  // The size is part of what tells icons apart, so 200 sizes are more than the cache may hold and
  // it has to stop at its limit of 128.
  for (int size = 1; size <= 200; ++size) skyEventIcon(full, size, 0);
  EXPECT_EQ(skyEventIconCacheSize(), 128);
}

}  // namespace
}  // namespace orvane::planning
