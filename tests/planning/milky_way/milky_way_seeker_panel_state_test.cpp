// The Milky Way seeker panel's state: its searches and their keys, the
// results it keeps or drops, the jump to a chosen night, the timeline and
// how it follows the planning place and time.
#include "planning/milky_way/milky_way_seeker_panel_state.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "base/number_text.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/milky_way/core/milky_way_seeker_query.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "planning/milky_way/seeker_panel_fakes.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using astro::MilkyWayCompositionRow;
using Json = testing::SeekerJson;

// night(10) is 22:00 UTC on 10 July 2026, half an hour after kPlanning. The jump tests count their
// distances from that.
MilkyWayCompositionRow night(int day, double moonAlt = -20) { return testing::seekerNight(day, moonAlt); }
Json rowMaps(const std::vector<MilkyWayCompositionRow>& rows) { return testing::seekerRowMaps(rows); }

// Runs one panel against fakes. Searches and dome loads are recorded and stay open until the test
// completes them, so results arrive in the order it picks, and moves lists the planning times the
// panel asks for.
class SeekerPanelStateTest : public ::testing::Test {
 protected:
  // Settings, place and planning time live in app-wide singletons, so they are set afresh for a
  // test. Draining the queue here delivers these changes before a panel exists, which would
  // otherwise take them for new ones.
  void SetUp() override {
    common::EphemerisSettings::instance().resetForTesting();
    context().place().setValue(common::GeoPoint{48.1, 11.6});
    context().applyPlanningTime(kPlanning);
    platform::drainMicrotasks();
  }
  // The panel goes first. If it were still listening, clearing the time and the place below would
  // reach it as changes.
  void TearDown() override {
    sheet.reset();
    fakes.finish();
    context().clearPlanningTime();
    context().place().setValue(std::nullopt);
    common::EphemerisSettings::instance().resetForTesting();
    platform::drainMicrotasks();
  }
  static common::PlanningContext& context() { return common::PlanningContext::instance(); }

  // Creates the panel with the place and time set beforehand. Its first search is in searches[0]
  // on return, still open, and most tests complete it before they do anything else.
  MilkyWayCompositionSheet& start() {
    sheet = std::make_unique<MilkyWayCompositionSheet>(fakes.services(), [this] { ++redraws; });
    sheet->start();
    return *sheet;
  }
  // Lets the planning clock's listeners hear of a change.
  void movePlanningTime(const base::DateTime& time) {
    context().applyPlanningTime(time);
    platform::drainMicrotasks();
  }

  static inline const base::DateTime kPlanning = base::DateTime::utc(2026, 7, 10, 21, 30);
  // Local time equals UTC unless a test sets another zone, which keeps the year bounds and the
  // date in the search key the same on any machine.
  orvane::testing::ScopedTimeZone tz{"UTC"};
  // Time for the animation passes when a test calls advance, so playback positions are exact.
  platform::ui::ManualAnimationClock clock;
  testing::SeekerPanelFakes fakes;
  // This and the references below point into fakes, which therefore has to be declared before
  // them.
  std::vector<testing::SeekerPanelFakes::Search>& searches = fakes.searches;
  std::vector<testing::SeekerPanelFakes::DomeLoad>& domeLoads = fakes.domeLoads;
  std::vector<testing::SeekerPanelFakes::Move>& moves = fakes.moves;
  const base::DateTime& now = fakes.now;
  int redraws = 0;
  std::unique_ptr<MilkyWayCompositionSheet> sheet;
};

TEST_F(SeekerPanelStateTest, StartAimsAtTheSkyOfThePlanningTimeAndSearchesThisYear) {
  MilkyWayCompositionSheet& state = start();
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_TRUE(state.searching());
  EXPECT_EQ(state.timelineBase(), kPlanning);
  EXPECT_EQ(state.timelineFraction(), 0);
  const double lst = localSiderealTime(kPlanning.millisecondsSinceEpoch(), 11.6);
  ASSERT_TRUE(state.targetSiderealTime());
  EXPECT_DOUBLE_EQ(*state.targetSiderealTime(), lst);
  // The key joins a number that grows with settings changes, the range, the sidereal time to three
  // decimals, the place to two and a date. That date is the 6th, so it is not taken from the
  // planning time on the 10th.
  EXPECT_EQ(state.lastSearchKey(), "0|thisYear|" + base::fixedTextTiesAway(lst, 3) + "|48.10|11.60|2026-7-6");

  const MilkyWaySeekerQuery query = readSeekerQuery(searches[0].query);
  EXPECT_EQ(query.latitude, 48.1);
  EXPECT_EQ(query.longitude, 11.6);
  // The reference is the present moment of the fakes, while the target sidereal time comes from
  // the planning time.
  EXPECT_EQ(query.reference, now.millisecondsSinceEpoch());
  EXPECT_EQ(query.start, base::DateTime::utc(2026, 1, 1).millisecondsSinceEpoch());
  EXPECT_EQ(query.end, base::DateTime::utc(2026, 12, 31, 23, 59, 59).millisecondsSinceEpoch());
  EXPECT_DOUBLE_EQ(query.targetSiderealTime, lst);
  EXPECT_EQ(query.sunAltitudeLimit, -18);

  // Completing the search resumes the panel within this call, so the results can be checked
  // without draining the queue.
  searches[0].done.complete(rowMaps({night(6), night(7)}));
  EXPECT_FALSE(state.searching());
  EXPECT_EQ(state.rows().size(), 2u);
  EXPECT_GT(redraws, 0);
}

TEST_F(SeekerPanelStateTest, EachRangeRunsFromItsStartToItsEndInLocalTime) {
  // Replaces the fixture's UTC for this test, so that local bounds differ from UTC ones.
  const orvane::testing::ScopedTimeZone berlin("Europe/Berlin");
  const base::DateTime reference = base::DateTime::local(2026, 7, 6, 14, 15);
  // The longer ranges are fixed durations, not calendar years: 31536000 s is 365 days and
  // 157680000 s is 1825. Five years from 6 July 2026 therefore end on 5 July 2031, a day short
  // because of the leap day in 2028.
  const struct {
    MwSeekerRange range;
    const char* name;
    base::DateTime start;
    base::DateTime end;
  } cases[] = {
      {MwSeekerRange::thisYear, "thisYear", base::DateTime::local(2026, 1, 1),
       base::DateTime::local(2026, 12, 31, 23, 59, 59)},
      {MwSeekerRange::oneYear, "oneYear", reference, reference.add(base::Duration::microseconds(31536000000000))},
      {MwSeekerRange::fiveYears, "fiveYears", reference,
       reference.add(base::Duration::microseconds(157680000000000))},
  };
  for (const auto& c : cases) {
    const SeekerRangeBounds bounds = rangeBounds(c.range, reference);
    EXPECT_EQ(mwSeekerRangeName(c.range), c.name);
    EXPECT_EQ(bounds.start.microsecondsSinceEpoch(), c.start.microsecondsSinceEpoch()) << c.name;
    EXPECT_EQ(bounds.end.microsecondsSinceEpoch(), c.end.microsecondsSinceEpoch()) << c.name;
  }
  // Winter time at the start of the year, summer time in July: one hour less.
  EXPECT_EQ(rangeBounds(MwSeekerRange::thisYear, reference).start.microsecondsSinceEpoch(),
            base::DateTime::utc(2025, 12, 31, 23).microsecondsSinceEpoch());
}

// Whether to search depends on the key and on the rows held. An equal key with rows is skipped, an
// equal key without rows is searched again, and a new range changes the key.
TEST_F(SeekerPanelStateTest, TheSameSkySearchesAgainOnlyWhenTheLastSearchFoundNothing) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  state.refreshSearch();
  EXPECT_EQ(searches.size(), 1u) << "rows of the same key are kept";

  state.selectRange(MwSeekerRange::thisYear);
  EXPECT_EQ(searches.size(), 1u) << "the range it has already";

  state.selectRange(MwSeekerRange::oneYear);
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_NE(state.lastSearchKey().find("|oneYear|"), std::string::npos);
  searches[1].done.complete(Json::array());
  EXPECT_TRUE(state.rows().empty());
  state.refreshSearch();
  EXPECT_EQ(searches.size(), 3u) << "an empty result always searches again";
}

TEST_F(SeekerPanelStateTest, ANewNightSunAltitudeGivesANewKeyAndSearch) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  const std::string before = state.lastSearchKey();
  // The settings change reaches the panel through the microtask queue, so the second search
  // appears after the drain.
  common::setEphemerisSetting("nightSunAltitude", -15);
  platform::drainMicrotasks();
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_NE(state.lastSearchKey(), before);
  // The leading number went from 0 to 1. The range, sky, place and date are as before, so this
  // part is what makes the key new.
  EXPECT_EQ(state.lastSearchKey().substr(0, 2), "1|");
  EXPECT_EQ(readSeekerQuery(searches[1].query).sunAltitudeLimit, -15);
}

TEST_F(SeekerPanelStateTest, OnlyTheLatestOfTwoQuickSearchesIsApplied) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  // Two hours of clock time between the moves shift the sidereal time by about as much, so both
  // give new keys and both start a search.
  movePlanningTime(base::DateTime::utc(2026, 7, 11, 1));
  movePlanningTime(base::DateTime::utc(2026, 7, 11, 3));
  ASSERT_EQ(searches.size(), 3u);
  searches[1].done.complete(rowMaps({night(1), night(2), night(3)}));
  EXPECT_TRUE(state.searching()) << "the overtaken result is dropped";
  // The single row of the first search stays on show while the newest search runs. Three rows here
  // would mean the overtaken result got in.
  EXPECT_EQ(state.rows().size(), 1u);
  searches[2].done.complete(rowMaps({night(4), night(5)}));
  EXPECT_FALSE(state.searching());
  EXPECT_EQ(state.rows().size(), 2u);
  EXPECT_EQ(state.rows()[0].timeMs, night(4).timeMs);
}

TEST_F(SeekerPanelStateTest, AChosenCompositionMovesThePlanningTimeToTheNearestShownNight) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  const MilkyWayComposition arch{.id = "arch_30_s_r", .siderealTime = 17.25};
  state.selectComposition(arch);
  // The jump has to wait for the nights of the new sidereal time, so it is only marked here and
  // carried out when the search delivers rows.
  EXPECT_TRUE(state.jumpPending());
  EXPECT_EQ(state.targetSiderealTime(), 17.25);
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(readSeekerQuery(searches[1].query).targetSiderealTime, 17.25);
  // From 21:30 on the 10th, the 10th at 22:00 is half an hour away; the 9th at 21:00 a day.
  MilkyWayCompositionRow ninth = night(9);
  ninth.timeMs -= 3600 * 1000;
  // Distances from the planning time are 191.5 h, 24.5 h, 0.5 h and 240.5 h, so the third row wins
  // although it lies in the future.
  searches[1].done.complete(rowMaps({night(2), ninth, night(10), night(20)}));
  EXPECT_FALSE(state.jumpPending());
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].instant.millisecondsSinceEpoch(), night(10).timeMs);
  EXPECT_FALSE(moves[0].feedback);
}

TEST_F(SeekerPanelStateTest, EqualDistancesJumpToTheEarlierNight) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  state.selectComposition({.id = "mwc_rise", .siderealTime = 15});
  MilkyWayCompositionRow before = night(10);
  // One minute before and one minute after the planning time, so the distance alone cannot decide
  // and the earlier instant has to win.
  before.timeMs = kPlanning.millisecondsSinceEpoch() - 60000;
  MilkyWayCompositionRow after = night(10);
  after.timeMs = kPlanning.millisecondsSinceEpoch() + 60000;
  searches[1].done.complete(rowMaps({before, after}));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].instant.millisecondsSinceEpoch(), before.timeMs);
}

TEST_F(SeekerPanelStateTest, ACompositionWhoseNightsTheFilterRejectsLeavesThePlanningTime) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  // The filter is set before the composition is chosen, because the jump looks at the rows that
  // pass it and not at all rows found.
  state.setFilter(MilkyWaySeekerFilter{}.withMoonPhases({MoonPhaseBucket::full}));
  state.selectComposition({.id = "vertical_w", .siderealTime = 19});
  searches[1].done.complete(rowMaps({night(7, 30), night(8, 30)}));
  EXPECT_TRUE(state.filteredRows().empty());
  EXPECT_TRUE(moves.empty());
  // The wish to jump ends with this search even though it led nowhere. Left pending, it could move
  // the planning time when some later search brought rows.
  EXPECT_FALSE(state.jumpPending());
  EXPECT_EQ(context().currentPlanningTime(), kPlanning);
}

TEST_F(SeekerPanelStateTest, PickingTheCompositionOfTheCurrentSkyStillJumps) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(11)}));
  // The target equals the present one, so the key does not change and no search result will come
  // to trigger the jump. It has to be made at once from the rows already held.
  state.selectComposition({.id = "here", .siderealTime = *state.targetSiderealTime()});
  EXPECT_EQ(searches.size(), 1u) << "the same key and rows: no new search";
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].instant.millisecondsSinceEpoch(), night(11).timeMs);
}

TEST_F(SeekerPanelStateTest, DraggingTheSliderSweepsOneSiderealDayAndReleasingAppliesTheTime) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  EXPECT_EQ(state.currentPanelTime(), kPlanning) << "an idle slider shows the planning time";
  state.onSliderStart();
  EXPECT_TRUE(state.scrubbing());
  EXPECT_EQ(state.timelineBase(), kPlanning) << "fraction 0: the base is the planning time";
  state.onSliderChanged(0.5);
  const base::DateTime shown = state.currentPanelTime();
  // Half of the sidereal day of 86164091 ms is 43082045.5 ms, which rounds to 43082046.
  EXPECT_EQ(shown.millisecondsSinceEpoch(), kPlanning.millisecondsSinceEpoch() + 43082046);
  movePlanningTime(base::DateTime::utc(2026, 8, 1));
  EXPECT_EQ(state.timelineFraction(), 0.5) << "planning-time changes wait while the user drags";
  // Puts the planning time back, so that the ignored change to August plays no part in what
  // follows.
  context().applyPlanningTime(kPlanning);
  platform::drainMicrotasks();

  state.onSliderEnd();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].instant.microsecondsSinceEpoch(), shown.microsecondsSinceEpoch());
  EXPECT_FALSE(moves[0].feedback);
  // Releasing the slider asks for the move, and the panel hears of the new planning time through
  // the queue. Before this drain the timeline has not restarted yet.
  platform::drainMicrotasks();
  EXPECT_EQ(state.timelineFraction(), 0) << "the new planning time restarts the timeline";
  EXPECT_EQ(state.timelineBase().microsecondsSinceEpoch(), shown.microsecondsSinceEpoch());

  // A second drag from the middle keeps the shown time where it is.
  state.onSliderChanged(0.25);
  // The idle slider showed the planning time although its fraction was 0.25. Keeping the old base
  // now would make the time jump ahead by 0.25 × 86164091 ms, almost six hours.
  state.onSliderStart();
  EXPECT_EQ(state.currentPanelTime().microsecondsSinceEpoch(), shown.microsecondsSinceEpoch());
  state.onSliderEnd();
}

TEST_F(SeekerPanelStateTest, PlaybackLeavesThePlanningTimeUntilPausedAndPausingAppliesTheShownTime) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  state.togglePlay();
  EXPECT_TRUE(state.playing());
  // 3 s of playback cover a quarter of the timeline, so a full pass takes 12 s at an even pace.
  clock.advance(std::chrono::milliseconds(3000));
  EXPECT_NEAR(state.timelineFraction(), 0.25, 1e-9);
  EXPECT_TRUE(moves.empty());
  movePlanningTime(base::DateTime::utc(2026, 8, 1));
  EXPECT_NEAR(state.timelineFraction(), 0.25, 1e-9) << "ignored while the animation runs";
  context().applyPlanningTime(kPlanning);
  platform::drainMicrotasks();
  const base::DateTime shown = state.currentPanelTime();
  // A quarter of 86164091 ms is 21541022.75 ms, rounded to 21541023.
  EXPECT_EQ(shown.millisecondsSinceEpoch(), kPlanning.millisecondsSinceEpoch() + 21541023);
  state.togglePlay();
  EXPECT_FALSE(state.playing());
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].instant.microsecondsSinceEpoch(), shown.microsecondsSinceEpoch());

  // Played to the end, the timeline stops by itself and shows the planning time.
  platform::drainMicrotasks();
  state.togglePlay();
  // More than the 12 s of a full pass, so the end is reached whatever the last step is.
  clock.advance(std::chrono::milliseconds(13000));
  EXPECT_FALSE(state.playing());
  EXPECT_EQ(state.currentPanelTime(), context().currentPlanningTime());
}

TEST_F(SeekerPanelStateTest, AfterTheCompassButtonOnlyPlaceChangesAreFollowed) {
  MilkyWayCompositionSheet& state = start();
  searches[0].done.complete(rowMaps({night(6)}));
  state.requestCompass();
  // Kept for comparison: the move to September would give another sidereal time if the panel still
  // followed the planning time.
  const std::optional<double> target = state.targetSiderealTime();
  movePlanningTime(base::DateTime::utc(2026, 9, 1, 2));
  EXPECT_EQ(state.targetSiderealTime(), target);
  EXPECT_EQ(state.timelineBase(), kPlanning);
  EXPECT_EQ(searches.size(), 1u);

  context().place().setValue(common::GeoPoint{-33.9, 18.4});
  platform::drainMicrotasks();
  ASSERT_EQ(searches.size(), 2u);
  // A change of place aims again with the planning time of the moment, 1 September, so the move
  // ignored earlier counts now, at the new longitude.
  EXPECT_DOUBLE_EQ(*state.targetSiderealTime(),
                   localSiderealTime(context().currentPlanningTime().millisecondsSinceEpoch(), 18.4));
  EXPECT_EQ(readSeekerQuery(searches[1].query).latitude, -33.9);
}

TEST_F(SeekerPanelStateTest, TheSkyglowDomeIsKeptOnlyForThePlaceItWasAskedFor) {
  MilkyWayCompositionSheet& state = start();
  ASSERT_EQ(domeLoads.size(), 1u);
  EXPECT_EQ(domeLoads[0].latitude, 48.1);
  SkyglowDome first;
  // A recognisable value, to show that the dome held by the panel is the one delivered.
  first.localGlow = 0.4;
  domeLoads[0].done.complete(first);
  ASSERT_TRUE(state.skyglowDome());
  EXPECT_EQ(state.skyglowDome()->localGlow, 0.4);

  context().place().setValue(common::GeoPoint{35.0, 139.0});
  platform::drainMicrotasks();
  EXPECT_FALSE(state.skyglowDome()) << "the old place's dome goes at once";
  ASSERT_EQ(domeLoads.size(), 2u);
  // The place changes again while the load for 35.0 is still open, so domeLoads[1] answers for a
  // place already left and domeLoads[2] for the present one.
  context().place().setValue(common::GeoPoint{36.0, 139.0});
  platform::drainMicrotasks();
  domeLoads[1].done.complete(first);
  EXPECT_FALSE(state.skyglowDome()) << "a dome of a place left meanwhile is dropped";
  domeLoads[2].done.completeError(std::make_exception_ptr(std::runtime_error("no tiles")));
  EXPECT_FALSE(state.skyglowDome()) << "a failed load leaves none";
}

TEST_F(SeekerPanelStateTest, AFailedSearchEndsSearchingWithItsReasonAndTheSameSkySearchesAgain) {
  MilkyWayCompositionSheet& state = start();
  // The search itself succeeds, but its row has nothing beyond timeMs. Reading the row fails, and
  // that error has to end the search like any other failure.
  searches[0].done.complete(Json::array({Json{{"timeMs", 1}}}));
  EXPECT_FALSE(state.searching());
  ASSERT_TRUE(state.searchError());
  EXPECT_NE(state.searchError()->find("Seeker row key"), std::string::npos) << *state.searchError();
  EXPECT_TRUE(state.rows().empty());
  // The key has not changed. The search runs again because the failure left no rows.
  state.refreshSearch();
  ASSERT_EQ(searches.size(), 2u);
  searches[1].done.complete(rowMaps({night(6)}));
  // A later success clears the earlier reason, so an old error does not stay beside new rows.
  EXPECT_FALSE(state.searchError());
  EXPECT_EQ(state.rows().size(), 1u);
}

TEST_F(SeekerPanelStateTest, AStoppedPanelDropsLateResultsAndHearsNoMoreChanges) {
  MilkyWayCompositionSheet& state = start();
  // Stopped with the first search still open, so the completion below arrives at a panel that must
  // no longer take it.
  state.stop();
  searches[0].done.complete(rowMaps({night(6)}));
  EXPECT_TRUE(state.rows().empty());
  movePlanningTime(base::DateTime::utc(2026, 9, 1, 2));
  // Together with the move above this tries two sources of change, planning time and settings.
  // Either would start a second search in a running panel.
  common::setEphemerisSetting("nightSunAltitude", -12);
  platform::drainMicrotasks();
  EXPECT_EQ(searches.size(), 1u);
}

}  // namespace
}  // namespace orvane::planning
