// The Milky Way seeker panel: its core readout, results card, filter chips,
// list, range and composition sheets, the results sheet and the taps that
// move the planning time.
#include "planning/milky_way/ui/milky_way_seeker_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/ephemeris_formats.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/ephemeris_settings.h"
#include "common/widgets/dialogs/hover_tooltip.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/milky_way/seeker_panel_fakes.h"
#include "planning/milky_way/ui/milky_way_seeker_results_sheet.h"
#include "planning/milky_way/ui/moon_phase_glyph.h"
#include "platform/ui/navigator.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using astro::MilkyWayCompositionRow;
using testing::seekerNight;
using testing::seekerRowMaps;
using testing::SeekerJson;

class MilkyWaySeekerPanelTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    common::EphemerisSettings::instance().resetForTesting();
    context().place().setValue(common::GeoPoint{48.1, 11.6});
    context().applyPlanningTime(kPlanning);
    openWindow({440, 1300});
    common::LocalizationScope::provide(window.get(), cards, viviz);
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
  }
  void TearDown() override {
    // The panel goes first, so the results that finish() delivers no longer reach a live panel.
    // The context and settings are shared by the process and are cleared for the next test.
    delete panel;
    fakes.finish();
    context().clearPlanningTime();
    context().place().setValue(std::nullopt);
    common::EphemerisSettings::instance().resetForTesting();
    ViewTest::TearDown();
  }
  static common::PlanningContext& context() { return common::PlanningContext::instance(); }
  // Moves animation time on by 0.8 s: sheet transitions end, the searching
  // spinner never does.
  void settle() {
    // The 50 steps of 16 ms are a fixed count, since waiting for idle would hang on the endless
    // spinner. Each step runs the waiting coroutine continuations and then the Qt events they may
    // have posted.
    for (int i = 0; i < 50; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    // Qt's processEvents does not by itself deliver deferred deletes posted at this loop level.
    // Sending them here destroys closed sheets, so that a later lookup by name finds nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The search the panel starts stays open on return; showWith() completes it, or finish() does at
  // teardown.
  MilkyWaySeekerPanel& show() {
    panel = new MilkyWaySeekerPanel(home, fakes.services());
    home->layout()->addWidget(panel);
    panel->show();
    settle();
    return *panel;
  }
  // Shows the panel with the nights of its first search.
  MilkyWaySeekerPanel& showWith(const std::vector<MilkyWayCompositionRow>& rows) {
    show();
    // at() throws if showing the panel has started no search, instead of reading past the end.
    fakes.searches.at(0).done.complete(seekerRowMaps(rows));
    settle();
    return *panel;
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // The view of a type without its own meta-object, found by name.
  template <typename T>
  T* named(const char* name) const {
    // findChild needs a Q_OBJECT type, so the lookup goes through QWidget and the cast checks the
    // real type. The result is null both when the name is absent and when the type differs.
    return dynamic_cast<T*>(window->findChild<QWidget*>(QString::fromLatin1(name)));
  }
  // Clicks row `index` of the choice list of a sheet.
  void choose(const char* listName, int index) {
    auto* list = named<common::ChoiceListView>(listName);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_NE(list, nullptr) << listName;
    list->verticalScrollBar()->setValue(list->rowTop(index));  // the row in view
    // The scroll bar clamps its value, so a row near the end may not reach the top. The click
    // point therefore subtracts the actual scroll offset: row top plus half the row's height, less
    // what is scrolled away.
    click(list->viewport(), QPoint(60, list->rowTop(index) + list->rowHeight(index) / 2 - list->scrollOffset()));
    settle();
  }

  // The planning time is 10 July 2026 at 21:30 UTC, half an hour before that day's fake night.
  static inline const base::DateTime kPlanning = base::DateTime::utc(2026, 7, 10, 21, 30);
  // The zone is set when the fixture is constructed, before show() asks for the device's local
  // zone.
  orvane::testing::ScopedTimeZone tz{"UTC"};
  testing::SeekerPanelFakes fakes;
  std::shared_ptr<const common::AppLocalizations> cards = l10n::cards::makeLocaleMessages("en");
  std::shared_ptr<const common::AppLocalizations> viviz = l10n::viviz::makeLocaleMessages("en");
  MilkyWaySeekerPanel* panel = nullptr;
};

TEST_F(MilkyWaySeekerPanelTest, TheCardReadsTheCoreAtThePanelTimeAndListsTheNightsFound) {
  MilkyWaySeekerPanel& shown = showWith({seekerNight(6), seekerNight(7, 25), seekerNight(8)});
  // The expected core position is computed for the planning time and for the place from SetUp, not
  // taken from the fake nights, whose core stands at a fixed 20°.
  const MilkyWayCompositionRow sky =
      astro::milkyWayCompositionRow(kPlanning.millisecondsSinceEpoch(), {48.1, 11.6, 0.0}, 11.6);
  const std::string direction =
      common::compassPointName([this](const std::string& key) { return cards->message(key); }, sky.mwcAz);
  // The altitude is rounded to whole degrees, and the direction is looked up in the same English
  // messages the panel gets.
  EXPECT_EQ(shown.coreReadout().toStdString(), "MWC " + std::to_string(std::lround(sky.mwcAlt)) + "° · " + direction);
  EXPECT_EQ(shown.rangeLabel(), "This year");
  // The night with the Moon at 25° counts too: without a filter nothing is left out.
  EXPECT_EQ(shown.resultsTitle(), "3 nights");
  EXPECT_EQ(shown.ofTotalText(), "");
  EXPECT_TRUE(shown.resultsHeaderOpens());
  EXPECT_EQ(shown.resultRows().size(), 3u);
  EXPECT_EQ(shown.listRows(), 3);
  EXPECT_EQ(shown.filterPillLabel(SeekerFilterDimension::weekday), "Weekday");
  EXPECT_EQ(shown.filterPillLabel(SeekerFilterDimension::moonGap), "Moon–MWC gap");
  snapshot("milky_way_seeker_panel");
}

TEST_F(MilkyWaySeekerPanelTest, WhileSearchingTheCardCountsNoNightAndTheHeaderStillOpensEarlierNights) {
  MilkyWaySeekerPanel& shown = show();
  EXPECT_EQ(shown.resultsStatus(), "Searching for shootable nights…");
  EXPECT_EQ(shown.resultsTitle(), "No results");
  EXPECT_FALSE(shown.resultsHeaderOpens()) << "no nights found yet";
  snapshot("milky_way_seeker_panel_searching");
  fakes.searches[0].done.complete(seekerRowMaps({seekerNight(6), seekerNight(7)}));
  settle();
  EXPECT_EQ(shown.resultsTitle(), "2 nights");

  // A new range starts a second search, which this test leaves open; finish() ends it.
  shown.state().selectRange(MwSeekerRange::fiveYears);
  settle();
  EXPECT_EQ(shown.rangeLabel(), "Next 5 years");
  EXPECT_EQ(shown.resultsStatus(), "Searching for shootable nights…");
  EXPECT_EQ(shown.resultsTitle(), "No results");
  EXPECT_EQ(shown.ofTotalText(), "") << "no filter: no share of the total";
  EXPECT_TRUE(shown.resultRows().empty());
  // The two nights of the first search are kept while the second runs. The card counts none of
  // them, yet the header can still open them.
  EXPECT_TRUE(shown.resultsHeaderOpens()) << "the earlier search had nights";
}

TEST_F(MilkyWaySeekerPanelTest, AnActiveFilterShowsItsShareOfAllNights) {
  std::vector<MilkyWayCompositionRow> rows;
  // The days divisible by 13 up to 40 are 13, 26 and 39, so three nights have the Moon at 50° and
  // the other 37 have it at -20°.
  for (int day = 1; day <= 40; ++day) rows.push_back(seekerNight(day, day % 13 == 0 ? 50 : -20));
  MilkyWaySeekerPanel& shown = showWith(rows);
  EXPECT_EQ(shown.resultsTitle(), "40 nights");
  EXPECT_EQ(shown.listRows(), 8) << "at most eight rows high";
  // Setting a filter narrows the nights already found: 3 of 40 remain, and no new search has to be
  // completed.
  shown.state().setFilter(MilkyWaySeekerFilter{}.withMoonPositions({MoonPositionBucket::high}));
  settle();
  EXPECT_EQ(shown.resultsTitle(), "3 nights");
  EXPECT_EQ(shown.ofTotalText(), "of 40");
  EXPECT_EQ(shown.filterPillLabel(SeekerFilterDimension::moonPosition), "Moon position (1)");
  EXPECT_EQ(shown.listRows(), 3);

  // This filter starts from an empty one and so replaces the Moon position set. It names all seven
  // weekdays, so it is set but removes nothing, and 40 of 40 shows no share.
  shown.state().setFilter(MilkyWaySeekerFilter{}.withWeekdays({1, 2, 3, 4, 5, 6, 7}));
  settle();
  EXPECT_EQ(shown.resultsTitle(), "40 nights");
  EXPECT_EQ(shown.ofTotalText(), "") << "every night passes: the counts agree";
}

TEST_F(MilkyWaySeekerPanelTest, TwelveNightsListEightRowsHighAndOneNightOne) {
  std::vector<MilkyWayCompositionRow> twelve;
  for (int day = 1; day <= 12; ++day) twelve.push_back(seekerNight(day));
  MilkyWaySeekerPanel& shown = showWith(twelve);
  EXPECT_EQ(shown.resultRows().size(), 12u);
  // The list's height stops at eight rows although all twelve nights have a row.
  EXPECT_EQ(shown.listRows(), 8);
  // The row height follows the text scale within limits: 82 at 1.0, 82 × 1.3 = 106.6 rounded to
  // 107, but 124 at 2.0 where plain scaling would give 164. A scale below 1 does not shrink the
  // row.
  EXPECT_EQ(seekerPanelRowHeight(1.0), 82);
  EXPECT_EQ(seekerPanelRowHeight(1.3), 107);
  EXPECT_EQ(seekerPanelRowHeight(2.0), 124);
  EXPECT_EQ(seekerPanelRowHeight(0.8), 82);
  // An empty result still takes the height of one row.
  EXPECT_EQ(seekerPanelListRows(0), 1);
  EXPECT_EQ(seekerPanelListRows(1), 1);
  EXPECT_EQ(seekerPanelListRows(9), 8);

  // The Wednesdays 1 and 8 July.
  shown.state().setFilter(MilkyWaySeekerFilter{}.withWeekdays({base::DateTime::utc(2026, 7, 1).weekday()}));
  settle();
  // Of 1 to 12 July just two days share the weekday of the 1st; the next, the 15th, lies outside
  // the list.
  EXPECT_EQ(shown.resultRows().size(), 2u);
  EXPECT_EQ(shown.listRows(), 2);
}

TEST_F(MilkyWaySeekerPanelTest, ARowTapMovesThePlanningTimeWithFeedbackAndADownMoonIsDimmed) {
  // The first Moon stands exactly on the horizon, the boundary case, and the second is clearly up.
  MilkyWaySeekerPanel& shown = showWith({seekerNight(6, 0), seekerNight(7, 10)});
  const std::vector<QWidget*> rows = shown.resultRows();
  // The count is asserted first because the lines below index into the rows.
  ASSERT_EQ(rows.size(), 2u);
  auto* down = dynamic_cast<MoonPhaseGlyph*>(rows[0]->findChild<QWidget*>(QStringLiteral("seekerPanelMoonGlyph")));
  auto* up = dynamic_cast<MoonPhaseGlyph*>(rows[1]->findChild<QWidget*>(QStringLiteral("seekerPanelMoonGlyph")));
  ASSERT_NE(down, nullptr);
  ASSERT_NE(up, nullptr);
  EXPECT_LT(down->symbol().opacity, 1) << "a Moon at 0° is down";
  EXPECT_EQ(up->symbol().opacity, 1);

  click(rows[1]);
  settle();
  ASSERT_EQ(fakes.moves.size(), 1u);
  // The expected night is built with the default Moon altitude, which does not matter: the time
  // depends on the day alone.
  EXPECT_EQ(fakes.moves[0].instant.millisecondsSinceEpoch(), seekerNight(7).timeMs);
  EXPECT_TRUE(fakes.moves[0].feedback);
}

TEST_F(MilkyWaySeekerPanelTest, TheRangePillOpensTheRangesAndAChoiceSearchesThatRange) {
  MilkyWaySeekerPanel& shown = showWith({seekerNight(6)});
  // The pill is looked up by object name, so renaming it in the panel breaks this click.
  click(panel->findChild<QWidget*>(QStringLiteral("seekerRangePill")));
  settle();
  auto* list = named<common::ChoiceListView>("seekerRangeList");
  ASSERT_NE(list, nullptr);
  // The rows are asserted in display order because choose() below picks by index: index 1 is the
  // one-year range.
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->row(0).label, "This year");
  EXPECT_EQ(list->row(1).label, "Next 1 year");
  EXPECT_EQ(list->row(2).label, "Next 5 years");
  snapshot("milky_way_seeker_range_sheet");
  choose("seekerRangeList", 1);
  // The sheet is really destroyed by now, as settle() has sent the deferred deletes.
  EXPECT_EQ(named<common::ChoiceListView>("seekerRangeList"), nullptr);
  EXPECT_EQ(shown.state().range(), MwSeekerRange::oneYear);
  EXPECT_EQ(shown.rangeLabel(), "Next 1 year");
  // One search came from showing the panel and one from the choice. The second stays open until
  // teardown.
  EXPECT_EQ(fakes.searches.size(), 2u);
}

TEST_F(MilkyWaySeekerPanelTest, AChosenCompositionMovesThePlanningTimeToItsNearestNight) {
  MilkyWaySeekerPanel& shown = showWith({seekerNight(6)});
  const std::vector<MilkyWayComposition> catalogue = shown.state().panelCompositions();
  ASSERT_FALSE(catalogue.empty());
  // A moment of the planning day whose sky is near no composition, and one that is.
  std::optional<base::DateTime> custom;
  std::optional<base::DateTime> framed;
  // Scanning 1440 minutes covers a full sidereal day, which is about four minutes shorter, so the
  // sky passes through all its sidereal times in one-minute steps. The loop stops once both kinds
  // of moment are found.
  for (int minute = 0; minute < 1440 && !(custom && framed); ++minute) {
    const base::DateTime t = kPlanning.add(base::Duration::minutes(minute));
    // The longitude must match the place from SetUp, or the moments found here would not be the
    // ones the panel classes the same way.
    const bool near = nearestComposition(catalogue, localSiderealTime(t.millisecondsSinceEpoch(), 11.6)).has_value();
    if (near && !framed) framed = t;
    if (!near && !custom) custom = t;
  }
  // Both optionals are dereferenced below, so the test stops here if the day lacks either kind of
  // moment.
  ASSERT_TRUE(custom && framed);
  context().applyPlanningTime(*custom);
  settle();
  EXPECT_EQ(shown.compositionLabel(), "Custom");
  context().applyPlanningTime(*framed);
  settle();
  EXPECT_NE(shown.compositionLabel(), "Custom");

  click(panel->findChild<QWidget*>(QStringLiteral("seekerCompositionPill")));
  settle();
  auto* list = named<common::ChoiceListView>("seekerCompositionList");
  ASSERT_NE(list, nullptr);
  // The sheet lists the catalogue one to one, so row 0 of the list is catalogue[0].
  ASSERT_EQ(list->rowCount(), static_cast<int>(catalogue.size()));
  snapshot("milky_way_seeker_composition_sheet");
  choose("seekerCompositionList", 0);
  EXPECT_EQ(shown.state().targetSiderealTime(), catalogue[0].siderealTime);
  // Choosing does not settle the time yet: the jump waits for the nights of the new search.
  EXPECT_TRUE(shown.state().jumpPending());
  // The count is taken after the choice and before the results, so the extra move checked below
  // comes from completing the search.
  const std::size_t moves = fakes.moves.size();
  // The planning time lies between 10 July 21:30 and 11 July 21:29. The night of the 9th is thus
  // less than 48 hours back, while that of the 20th is over nine days ahead, so the nearest night
  // is an earlier one.
  fakes.searches.back().done.complete(seekerRowMaps({seekerNight(9), seekerNight(20)}));
  settle();
  ASSERT_EQ(fakes.moves.size(), moves + 1);
  EXPECT_EQ(fakes.moves.back().instant.millisecondsSinceEpoch(), seekerNight(9).timeMs);
}

TEST_F(MilkyWaySeekerPanelTest, TheResultsHeaderOpensAllNightsAndAPickedNightClosesTheSheet) {
  MilkyWaySeekerPanel& shown = showWith({seekerNight(6), seekerNight(7), seekerNight(8)});
  click(panel->findChild<QWidget*>(QStringLiteral("seekerResultsHeader")));
  settle();
  auto* sheet = named<MilkyWaySeekerResultsSheet>("milkyWaySeekerResultsSheet");
  ASSERT_NE(sheet, nullptr);
  auto* draggable = named<common::DraggableSheet>("seekerResultsDraggableSheet");
  ASSERT_NE(draggable, nullptr);
  // The sheet opens at 70 % of the available height and can be dragged between 35 % and 92 %.
  EXPECT_DOUBLE_EQ(draggable->fraction(), 0.7);
  EXPECT_EQ(draggable->extent().min, 0.35);
  EXPECT_EQ(draggable->extent().max, 0.92);
  EXPECT_EQ(sheet->shownRows().size(), 3u);
  snapshot("milky_way_seeker_results_from_panel");

  const auto rows = sheet->findChildren<QWidget*>(QStringLiteral("seekerResultRow"));
  ASSERT_EQ(rows.size(), 3);
  // The third row is the night of the 8th, as the sheet keeps the order of the search.
  click(rows.at(2));
  settle();
  EXPECT_EQ(named<MilkyWaySeekerResultsSheet>("milkyWaySeekerResultsSheet"), nullptr) << "the sheet closes";
  // There is exactly one move, so opening the sheet did not touch the planning time.
  ASSERT_EQ(fakes.moves.size(), 1u);
  EXPECT_EQ(fakes.moves[0].instant.millisecondsSinceEpoch(), seekerNight(8).timeMs);
  EXPECT_TRUE(fakes.moves[0].feedback);
  // Picking a night leaves the found nights in the state, so the header can open them again.
  EXPECT_EQ(shown.state().rows().size(), 3u);
}

TEST_F(MilkyWaySeekerPanelTest, TheOpenCompassButtonOnlyStopsFollowingThePlanningTime) {
  MilkyWaySeekerPanel& shown = showWith({seekerNight(6)});
  auto* compass = panel->findChild<QAbstractButton*>(QStringLiteral("seekerOpenCompass"));
  ASSERT_NE(compass, nullptr);
  EXPECT_EQ(compass->toolTip(), "Open 3D Compass");
  // Searching direct children only keeps a tooltip deeper in the button from being taken for its
  // own.
  auto* tooltip = compass->findChild<common::HoverTooltip*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->style().wait, std::chrono::milliseconds(200));
  EXPECT_FALSE(tooltip->style().decorated);
  click(compass);
  settle();
  // The click is seen in the state alone: the flag is set, and the navigator's current page is
  // still home.
  EXPECT_TRUE(shown.state().compassRequested());
  EXPECT_EQ(navigator->currentRoute()->page(), home) << "nothing opens";
}

TEST_F(MilkyWaySeekerPanelTest, AFailedSearchSaysWhyAndRetries) {
  MilkyWaySeekerPanel& shown = show();
  fakes.searches[0].done.completeError(std::make_exception_ptr(std::runtime_error("out of memory")));
  settle();
  // The exception's what() text is shown after the fixed prefix.
  EXPECT_EQ(shown.resultsStatus(), "The search failed: out of memory");
  EXPECT_EQ(shown.resultsTitle(), "No results");
  snapshot("milky_way_seeker_panel_error");
  // Retry starts a new search instead of reusing the failed one, hence the second entry in the
  // fakes.
  click(panel->findChild<QPushButton*>(QStringLiteral("seekerRetry")));
  settle();
  ASSERT_EQ(fakes.searches.size(), 2u);
  // A search that ends without nights differs from a failed one in the status line, while the
  // title was "No results" for the failure as well.
  fakes.searches[1].done.complete(SeekerJson::array());
  settle();
  EXPECT_EQ(shown.resultsStatus(), "No shootable night in this range");
  snapshot("milky_way_seeker_panel_empty");
}

}  // namespace
}  // namespace orvane::planning
