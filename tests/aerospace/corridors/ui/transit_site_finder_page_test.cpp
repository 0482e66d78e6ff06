// The shooting-location finder page: what it shows in each state, its
// pickers, the search with its progress and cancel, and the spot it closes with.
#include "aerospace/corridors/ui/transit_site_finder_page.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "aerospace/corridors/core/corridor_json.h"
#include "aerospace/corridors/corridor_site_analysis_run.h"
#include "aerospace/corridors/site_finder_fake_world.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/qt_zone_rules.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/fixtures/corridors/corridor_fixtures.h"
#include "support/typed_children.h"

namespace orvane::aerospace {
namespace {

using finder_test::candidateAt;
using finder_test::FakeWorld;
using finder_test::Ground;
using orvane::testing::runLoopUntil;

// The shown descendants of type T.
template <typename T>
std::vector<T*> findAll(const QWidget* root) {
  std::vector<T*> found;
  for (T* typed : orvane::testing::childrenOfType<T>(root)) {
    // isVisibleTo() asks whether the widget would be seen if root were shown, so hidden parts are
    // left out without depending on root's own visibility.
    if (typed->isVisibleTo(root)) found.push_back(typed);
  }
  return found;
}

// Each window lasts 300'000 ms, five minutes, from the given UTC time on 21 June 2026: windowAt(5,
// 10) is 05:10 to 05:15. The last three numbers are the matches in the window, those at dawn or
// dusk, and those in low sunlight.
TransitTimeWindow windowAt(int hour, int minute, bool moon = false, int count = 2, int twilight = 0, int good = 0) {
  const std::int64_t start = base::DateTime::utc(2026, 6, 21, hour, minute).millisecondsSinceEpoch();
  return {start, start + 300'000, moon, count, twilight, good};
}

// Runs the page in a real window over a FakeWorld that supplies its sources. Searches run on the
// global thread pool, and a test can stop them at two points: at the gate, before the search
// answers, and at heldLookups, during the elevation check.
class TransitSiteFinderPageTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({480, 1400});
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The cache outlives a single test, so a result left by an earlier one could answer a search
    // here.
    corridorSiteAnalysisCache().clear();
  }
  // Everything held is released first, because waitForDone() has no time limit and a worker still
  // waiting at the gate would block it for ever. The released flag prevents a second set_value(),
  // which would throw. The cache is cleared last, when no worker can fill it any more.
  void TearDown() override {
    if (!world.heldLookups.isCompleted()) world.heldLookups.complete();
    if (world.searchGate.valid() && !released) gate.set_value();
    QThreadPool::globalInstance()->waitForDone();
    ViewTest::TearDown();
    corridorSiteAnalysisCache().clear();
  }

  // Moves the animation clock well past every transition; the busy spinner
  // turns for ever, so the fixture's settle-until-still cannot be used.
  void settle() {
    clock.advance(std::chrono::seconds(1));
    platform::drainMicrotasks();
    // Widgets removed with deleteLater() would otherwise still be found by the lookups below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TransitSiteFinderPage* open() {
    // The coroutine stays suspended until the page closes, so it runs detached and receives
    // everything as parameters, which live in its frame. It shares ownership of the result slot
    // and can write there whenever it ends.
    platform::runDetached([](const QWidget* context, TransitSiteFinderSources sources,
                             std::shared_ptr<std::optional<std::optional<TransitSpot>>> out) -> QCoro::Task<> {
      *out = co_await openTransitSiteFinder(context, {2026, 6, 21}, std::move(sources));
    }(home, world.sources(), spot));
    settle();
    auto* page = dynamic_cast<TransitSiteFinderPage*>(window->findChild<QWidget*>("transitSiteFinderPage"));
    EXPECT_NE(page, nullptr);
    return page;
  }
  QStringList texts() {
    settle();
    QStringList shown;
    for (QLabel* label : findAll<QLabel>(window.get())) {
      if (!label->text().isEmpty()) shown << label->text();
    }
    return shown;
  }
  // Finds the first visible widget with this object name. The result is null when there is none,
  // and also when the widget found is not a T.
  template <typename T = QWidget>
  T* named(const char* name) {
    settle();
    for (QWidget* w : window->findChildren<QWidget*>(name)) {
      if (w->isVisibleTo(window.get())) return dynamic_cast<T*>(w);
    }
    return nullptr;
  }
  // Settles after the click, so the caller can check the outcome at once. A failed ASSERT leaves
  // only this helper and not the calling test.
  void press(const char* name) {
    auto* button = named<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
    settle();
  }
  // Settles on every poll, because the fixture's animation clock moves only when it is advanced
  // and a transition would otherwise never finish.
  void waitUntil(const std::function<bool()>& condition) {
    ASSERT_TRUE(runLoopUntil([&] {
      settle();
      return condition();
    }));
  }
  void snapshot(const char* name) {
    settle();
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  void chooseRow(int row) {
    common::ChoiceListView* list = nullptr;
    waitUntil([&] {
      auto lists = findAll<common::ChoiceListView>(window.get());
      list = lists.empty() ? nullptr : lists.front();
      return list != nullptr;
    });
    // Needed although waitUntil() has already checked: its ASSERT returns from waitUntil() alone,
    // and the code would go on here with a null list.
    ASSERT_NE(list, nullptr);
    // rowTop() counts from the start of the content, so the scroll offset is taken off to get
    // viewport coordinates; half the row height then puts the click in the middle of the row.
    click(list->viewport(), QPoint(40, list->rowTop(row) - list->scrollOffset() + list->rowHeight(row) / 2));
    settle();
  }
  // Call this before a search starts, and once per test, since a promise gives out its future only
  // once. Sharing the future lets several searches wait at the same gate.
  void holdSearches() { world.searchGate = gate.get_future().share(); }
  void releaseSearches() {
    released = true;
    gate.set_value();
  }

  FakeWorld world;
  // The outer optional is filled when the page has closed, the inner one when it closed with a
  // spot. A test can thus tell a page that is still open from one left without a choice.
  std::shared_ptr<std::optional<std::optional<TransitSpot>>> spot =
      std::make_shared<std::optional<std::optional<TransitSpot>>>();
  std::promise<void> gate;
  bool released = false;
};

TEST_F(TransitSiteFinderPageTest, AUserWhoIsNotStaffSeesAnEmptyPageWithoutATitle) {
  world.staff = false;
  TransitSiteFinderPage* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(texts().isEmpty()) << texts().join(" | ").toStdString();
  EXPECT_EQ(named("siteFinderSearch"), nullptr);
  EXPECT_TRUE(findAll<common::ToolPageScaffold>(window.get()).front()->params().title.isEmpty());
  snapshot("transit_site_finder_not_staff");
}

TEST_F(TransitSiteFinderPageTest, WithoutACompleteSiteResultTheSearchStaysDisabledAndThePageSaysWhy) {
  world.site = nullptr;
  open();
  EXPECT_TRUE(texts().contains("Load a shared corridor summary for the map center first."));
  EXPECT_FALSE(named<QAbstractButton>("siteFinderSearch")->isEnabled());
  snapshot("transit_site_finder_no_summary");

  auto truncated = std::make_shared<CorridorSiteResult>();
  // A result is present now, but a truncated one: the page explains this with a different text,
  // and the search stays disabled as it was without a result.
  truncated->truncated = true;
  world.site = truncated;
  // Tells the page to read world.site again; the replacement above goes unnoticed without it.
  world.controller.setValue(1);
  auto* caution = named<QLabel>("siteFinderCompleteHistory");
  ASSERT_NE(caution, nullptr);
  EXPECT_EQ(caution->text(), "A complete historical analysis is needed to compare locations.");
  EXPECT_EQ(caution->palette().color(QPalette::WindowText),
            platform::ui::Theme::of(caution).colors().statusCaution);
  EXPECT_FALSE(named<QAbstractButton>("siteFinderSearch")->isEnabled());
}

TEST_F(TransitSiteFinderPageTest, TheControlsShowTheDateGoalAndRadiusWithTheHints) {
  open();
  const QStringList shown = texts();
  EXPECT_EQ(findAll<common::ToolPageScaffold>(window.get()).front()->params().title, "Find Shooting Locations");
  EXPECT_TRUE(shown.contains("Search around the camera pin using cached historical tracks and the selected day’s Sun "
                             "and Moon positions."));
  EXPECT_TRUE(shown.contains("Photography Goal"));
  EXPECT_TRUE(shown.contains("More Sun/Moon Transits"));
  EXPECT_TRUE(shown.contains("Radius"));
  EXPECT_TRUE(shown.contains("10 km"));
  EXPECT_TRUE(shown.contains("Ranked by replaying historical flight paths at their local times against this date’s "
                             "sky. These are candidate locations and time windows, not scheduled flights."));
  EXPECT_EQ(named<QAbstractButton>("siteFinderDate")->text(), "Jun 21, 2026");
  // No site result is set up here, so the fake world's default one is complete enough to allow a
  // search.
  EXPECT_TRUE(named<QAbstractButton>("siteFinderSearch")->isEnabled());
  EXPECT_EQ(named<QAbstractButton>("siteFinderSearch")->text(), "Search");
}

TEST_F(TransitSiteFinderPageTest, ASearchShowsItsProgressThenTheRankedCandidates) {
  // The seventh decimal is there to be rounded: 47.0123456 is shown as 47.012346, and 8.5 is
  // filled up to 8.500000.
  TransitSiteCandidate first = candidateAt(47.0123456, 8.5);
  first.days = 7;
  first.transitCount = 9;
  // 9 / 7 is 1.2857, shown as 1.29 per day; the second candidate's 2 / 6.5 is 0.3077, shown as
  // 0.31.
  first.transitsPerDay = 9.0 / 7;
  // Five windows, one more than a card shows, so the one at 23:00 must be missing from the texts.
  first.windows = {windowAt(5, 10, false, 4, 2, 3), windowAt(13, 5, false, 3, 0, 1), windowAt(21, 40, true, 2),
                   windowAt(22, 0, true, 1), windowAt(23, 0, true, 1)};
  TransitSiteCandidate second = candidateAt(47.02, 8.51);
  // A fraction of a day stays visible as "6.5 days", while the whole 7 above is written without
  // decimals.
  second.days = 6.5;
  second.transitCount = 2;
  second.transitsPerDay = 2 / 6.5;
  second.windows = {windowAt(6, 0)};
  world.firstPass.candidates = {first, second};
  // Keeps the second candidate's lookup waiting until heldLookups completes, so the page can be
  // observed while it checks elevations.
  world.ground[47.02] = Ground::held;
  holdSearches();
  open();
  press("siteFinderSearch");
  EXPECT_TRUE(texts().contains("Comparing Shooting Locations…"));
  EXPECT_FALSE(named<QAbstractButton>("siteFinderSearch")->isEnabled());
  EXPECT_FALSE(named<QAbstractButton>("siteFinderDate")->isEnabled());
  snapshot("transit_site_finder_searching");
  // Lets the search answer. The page then moves to the elevation check and stays there because of
  // the held lookup.
  releaseSearches();
  waitUntil([&] { return texts().contains("Checking Candidate Elevations…"); });
  snapshot("transit_site_finder_checking_elevations");

  world.heldLookups.complete();
  waitUntil([&] { return named("siteFinderProgress") == nullptr; });
  const QStringList shown = texts();
  EXPECT_TRUE(shown.contains("Candidate locations have not been checked for access, water, buildings, or terrain "
                             "obstruction. Check the map before choosing a spot."));
  EXPECT_TRUE(shown.contains("Location 1"));
  EXPECT_TRUE(shown.contains("Location 2"));
  EXPECT_TRUE(shown.contains("47.012346, 8.500000"));
  EXPECT_TRUE(shown.contains("9 historical matches in 7 days · 1.29/day")) << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("2 historical matches in 6.5 days · 0.31/day"));
  EXPECT_TRUE(shown.contains("Sun: 05:10–05:15"));
  EXPECT_TRUE(shown.contains("Sun: 13:05–13:10"));
  EXPECT_TRUE(shown.contains("Moon: 21:40–21:45"));
  EXPECT_FALSE(shown.contains("Moon: 23:00–23:05"));  // the fifth window of a card is not shown
  EXPECT_TRUE(shown.contains("4 historical matches in this time window"));
  EXPECT_TRUE(shown.contains("Sunlit Aircraft at Dawn/Dusk: 2 Historical Matches"));
  EXPECT_TRUE(shown.contains("Low Morning/Evening Sunlight: 1 Historical Matches"));
  // Counted and not just looked for: one card carries the note about the estimated elevation, the
  // other does not.
  EXPECT_EQ(shown.count("Terrain unavailable; elevation is estimated from the search center."), 1);
  // Four rows from the first card and one from the second.
  EXPECT_EQ(findAll<TransitSiteWindowRow>(window.get()).size(), 5u);
  snapshot("transit_site_finder_results");
}

TEST_F(TransitSiteFinderPageTest, AnEmptyResultSaysWhetherTheCacheHadTracks) {
  struct Case {
    int segments;
    const char* text;
  };
  // No candidates are set, so only the number of track segments decides the text: with 0 the cache
  // had too little to work with, with 14 there were tracks but no match.
  const Case cases[] = {
      {0, "The cache has too few timed flight observations to reconstruct supported tracks."},
      {14, "No matching locations found in this area. Try another date, radius, or goal."},
  };
  open();
  for (const Case& c : cases) {
    world.firstPass.segmentCount = c.segments;
    press("siteFinderSearch");
    waitUntil([&] { return texts().contains(c.text); });
    // The next case searches with the same date, goal and radius, so the stored result could
    // answer it and the new segment count would never be seen.
    corridorSiteAnalysisCache().clear();
  }
  snapshot("transit_site_finder_empty");
}

TEST_F(TransitSiteFinderPageTest, AFailedSearchShowsTheUnavailableText) {
  world.searchFails = true;
  open();
  press("siteFinderSearch");
  waitUntil([&] { return texts().contains("The analysis is unavailable. Try again later."); });
  EXPECT_TRUE(named<QAbstractButton>("siteFinderSearch")->isEnabled());
  snapshot("transit_site_finder_error");
}

TEST_F(TransitSiteFinderPageTest, CancelAndAPinMoveEndTheSearchAndClearThePage) {
  // With segments but no candidates, a result that got through would show the text for no matching
  // locations, which the end of the test looks for.
  world.firstPass.segmentCount = 3;
  holdSearches();
  open();
  press("siteFinderSearch");
  ASSERT_NE(named("siteFinderProgress"), nullptr);
  // The gate is still closed, so the page has to leave its busy state without waiting for the
  // worker.
  press("siteFinderCancel");
  EXPECT_EQ(named("siteFinderProgress"), nullptr);
  EXPECT_TRUE(named<QAbstractButton>("siteFinderSearch")->isEnabled());

  press("siteFinderSearch");
  ASSERT_NE(named("siteFinderProgress"), nullptr);
  // The pin changes before the notification, so the page finds the new place when it is told of
  // the move.
  world.pin = common::GeoPoint{47.2, 8.1};
  world.pinMoves.setValue(1);
  EXPECT_EQ(named("siteFinderProgress"), nullptr);
  // Only now can the two abandoned searches finish. Waiting for the pool and settling gives their
  // results every chance to arrive; the page must still show nothing, and the cache must not have
  // stored them.
  releaseSearches();
  QThreadPool::globalInstance()->waitForDone();
  settle();
  EXPECT_FALSE(texts().contains("No matching locations found in this area. Try another date, radius, or goal."));
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 0u);
}

TEST_F(TransitSiteFinderPageTest, ChoosingTheSameGoalOrRadiusStillClearsTheResult) {
  world.firstPass.segmentCount = 8;
  TransitSiteFinderPage* page = open();
  const char* empty = "No matching locations found in this area. Try another date, radius, or goal.";
  press("siteFinderSearch");
  waitUntil([&] { return texts().contains(empty); });

  page->pickTransitSiteGoal();
  // The goal does not change, so the result can only have been cleared by the act of choosing.
  chooseRow(0);  // moreTransits, the goal already chosen
  EXPECT_FALSE(texts().contains(empty));
  EXPECT_EQ(page->state().goal, TransitSiteGoal::moreTransits);

  press("siteFinderSearch");
  waitUntil([&] { return texts().contains(empty); });
  page->pickSiteSearchRadius();
  // The third row is 25 km, in place of the 10 km the page starts with.
  chooseRow(2);
  EXPECT_FALSE(texts().contains(empty));
  EXPECT_EQ(page->state().radiusKm, 25.0);
  EXPECT_TRUE(texts().contains("25 km"));

  page->pickTransitSiteGoal();
  // The fourth goal comes with an explanation of its own, which appears next to its name.
  chooseRow(3);
  EXPECT_TRUE(texts().contains("Two Aircraft in One Frame"));
  EXPECT_TRUE(texts().contains("A 2° circular frame centered on the Sun or Moon: two historical aircraft must be in "
                               "the frame at the same instant, with at least one crossing the disk."));
}

TEST_F(TransitSiteFinderPageTest, ADatePickedAfterStaffRightsEndedChangesNothing) {
  TransitSiteFinderPage* page = open();
  platform::runDetached(page->pickSiteFinderDate());
  common::DatePickerPanel* panel = nullptr;
  waitUntil([&] {
    auto panels = findAll<common::DatePickerPanel>(window.get());
    panel = panels.empty() ? nullptr : panels.front();
    return panel != nullptr;
  });
  EXPECT_EQ(panel->calendar()->minimumDate(), QDate(1900, 1, 1));
  EXPECT_EQ(panel->calendar()->maximumDate(), QDate(2100, 12, 31));
  // Selected but not yet confirmed: the rights end between this step and the press on Done, so the
  // page has to check them again after the dialog returns.
  panel->calendar()->setSelectedDate(QDate(2026, 7, 4));
  world.staff = false;
  world.account.setValue(1);
  qobject_cast<QAbstractButton*>(panel->doneButton())->click();
  settle();
  // The dialog still closes as usual; only its answer is ignored.
  waitUntil([&] { return findAll<common::DatePickerPanel>(window.get()).empty(); });
  EXPECT_EQ(page->state().date, (base::CalendarDate{2026, 6, 21}));
  EXPECT_TRUE(texts().isEmpty());

  // The same steps with the rights restored do change the date, which shows that it was the
  // missing rights that blocked the first attempt.
  world.staff = true;
  world.account.setValue(2);
  platform::runDetached(page->pickSiteFinderDate());
  waitUntil([&] { return !findAll<common::DatePickerPanel>(window.get()).empty(); });
  panel = findAll<common::DatePickerPanel>(window.get()).front();
  panel->calendar()->setSelectedDate(QDate(2026, 7, 4));
  qobject_cast<QAbstractButton*>(panel->doneButton())->click();
  waitUntil([&] { return page->state().date == base::CalendarDate{2026, 7, 4}; });
  EXPECT_EQ(named<QAbstractButton>("siteFinderDate")->text(), "Jul 4, 2026");
}

TEST_F(TransitSiteFinderPageTest, UsingAWindowClosesThePageWithTheSpot) {
  // The 733.0 is the height the search reports. The spot below comes back with 1047.01, so the
  // elevation check replaces the search's value before the window is used.
  TransitSiteCandidate candidate = candidateAt(47.01, 8.2, 733.0);
  candidate.windows = {windowAt(6, 35)};
  world.firstPass.candidates = {candidate};
  open();
  press("siteFinderSearch");
  waitUntil([&] { return named("transitSiteUseButton") != nullptr; });
  EXPECT_EQ(named<QAbstractButton>("transitSiteUseButton")->text(), "Use This Location and Time");
  press("transitSiteUseButton");
  // The outer optional is filled only after openTransitSiteFinder() has returned, so this waits
  // for the page to close.
  waitUntil([&] { return spot->has_value(); });
  ASSERT_TRUE(spot->value().has_value());
  EXPECT_EQ(spot->value()->site, (GroundSite{47.01, 8.2, 1047.01}));
  EXPECT_EQ(spot->value()->start, base::DateTime::utc(2026, 6, 21, 6, 35));
}

TEST_F(TransitSiteFinderPageTest, WindowTimesAreTheObserversClockInTwentyFourHours) {
  TransitSiteCandidate candidate = candidateAt(35.6, 139.7);
  candidate.windows = {windowAt(13, 5), windowAt(23, 55, true)};
  world.firstPass.candidates = {candidate};
  // Tokyo is nine hours ahead of UTC: 13:05 becomes 22:05, and 23:55 becomes 08:55 on the
  // following day. The assertion stops the test early if the system has no data for this zone.
  world.zone = platform::systemZoneRules()->findZone("Asia/Tokyo");
  ASSERT_NE(world.zone, nullptr);
  open();
  press("siteFinderSearch");
  waitUntil([&] { return named("transitSiteUseButton") != nullptr; });
  EXPECT_TRUE(texts().contains("Sun: 22:05–22:10")) << texts().join(" | ").toStdString();
  EXPECT_TRUE(texts().contains("Moon: 08:55–09:00"));
}

TEST_F(TransitSiteFinderPageTest, TheSyntheticWeekRanksPlacesWithTheRealSearch) {
  world.site = std::make_shared<const CorridorSiteResult>(
      decodeCorridorSiteBytes(test::readCorridorFixture("site_week.json.gz")));
  world.observer = common::GeoPoint{47.0, 8.0};
  world.zone = platform::systemZoneRules()->findZone("Europe/Zurich");
  TransitSiteFinderSources sources = world.sources();
  // Puts the real search in place of the fake one; the other sources still come from the fake
  // world.
  sources.searchEntry = transitSiteSearchWorkerEntry;
  // The state is built here and not by open(), so the test can set the radius before the page
  // exists and later read busy and result directly.
  auto state = std::make_shared<TransitSiteFinderPageState>(std::move(sources), base::CalendarDate{2026, 3, 20});
  state->radiusKm = 25.0;
  auto* page = new TransitSiteFinderPage(state);
  navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  settle();
  press("siteFinderSearch");
  waitUntil([&] { return !state->busy; });
  ASSERT_TRUE(state->result.has_value());
  EXPECT_GT(state->result->segmentCount, 0);
  ASSERT_FALSE(state->result->candidates.empty());
  // The exact ranking is left open: the test asks for at least one segment and one candidate, and
  // for one card per candidate.
  EXPECT_TRUE(texts().contains("Location 1"));
  EXPECT_EQ(findAll<TransitSiteCandidateCard>(window.get()).size(), state->result->candidates.size());
  snapshot("transit_site_finder_fixture_week");
}

TEST_F(TransitSiteFinderPageTest, TheRouteOpensOnItsDateOrOnToday) {
  // Builds a route from the arguments and returns the date it settled on. A route without a date
  // gives an empty string, which then fails the comparison.
  const auto dateOf = [](const nlohmann::json& arguments) {
    const std::unique_ptr<platform::ui::Route> route = transitSiteFinderRoute(arguments);
    EXPECT_EQ(route->name(), kTransitSiteFinderRoute);
    return route->arguments().value("date", std::string());
  };
  EXPECT_EQ(dateOf({{"date", "2026-07-04"}}), "2026-07-04");
  const base::DateTime now = base::DateTime::now();
  const std::string today = base::CalendarDate{now.year(), now.month(), now.day()}.isoText();
  // Text that is not a date and missing arguments both lead to today instead of an error.
  EXPECT_EQ(dateOf({{"date", "the fourth"}}), today);
  EXPECT_EQ(dateOf(nullptr), today);
}

TEST(TransitSpotJson, ReadsBackWhatItWritesAndRefusesOtherShapes) {
  const TransitSpot spot{{47.5, -122.25, 12.5}, base::DateTime::utc(2026, 3, 1, 7, 45)};
  EXPECT_EQ(transitSpotFromJson(transitSpotToJson(spot)), spot);
  // A null, an array, an object without a start, a latitude given as text, and a start that is not
  // a time. The reader must answer each with an empty optional and not with an exception.
  const nlohmann::json refused[] = {
      nullptr,
      nlohmann::json::array(),
      {{"latitude", 1}, {"longitude", 2}, {"height", 3}},
      {{"latitude", "1"}, {"longitude", 2}, {"height", 3}, {"start", "2026-03-01T07:45:00Z"}},
      {{"latitude", 1}, {"longitude", 2}, {"height", 3}, {"start", "yesterday"}},
  };
  for (const auto& value : refused) EXPECT_FALSE(transitSpotFromJson(value).has_value()) << value.dump();
}

}  // namespace
}  // namespace orvane::aerospace
