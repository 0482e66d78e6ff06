/*
 * Exercises the browsing state of the eclipse catalogue: restoring and saving filters, publishing
 * the year window, picking an eclipse on opening and handing a choice to the map. The tests meet
 * in process-wide singletons (preferences, overlay controller, overlay inputs), so the fixture
 * resets these before a test body runs. A state is built over a store, started, and the event loop
 * is run until it stops loading; its entries and selection are read after that. What a state
 * leaves behind when destroyed is part of the behaviour, so some tests end one early and then look
 * at the shared inputs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "common/context/planning_context.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/eclipse_catalogue/eclipse_browser_state.h"
#include "planning/eclipse_catalogue/eclipse_catalogue_loader.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseFamilyFilter;
using astro::EclipseKind;
using base::ZonedDateTime;
using platform::Preferences;

planning::EclipseOverlayInputs& inputs() { return planning::EclipseOverlayInputs::instance(); }

class EclipseBrowserStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    planning::EclipseOverlayController::instance().resetForTesting();
    inputs().selectedEclipse.setValue(std::nullopt);
    inputs().eclipseSelectionFlag.setValue(false);
    inputs().eclipsePrefetchRange.setValue(std::nullopt);
    // A key left by an earlier test would change which filters are restored and which eclipse a
    // new state opens on.
    for (const char* key : {kEclipseVisibleHereOnlyPreference, kEclipseFamilyPreference, kEclipseKindPreference,
                            kEclipseYearPreference, kLastEclipsePeakPreference})
      Preferences::instance().remove(key);
  }
  void TearDown() override { planning::EclipseOverlayController::instance().resetForTesting(); }

  // A started state over the store, run until its list is stored.
  std::unique_ptr<EclipseBrowserState> started(EclipseCatalogueStore& store, common::PlanningContext* planning,
                                               bool nextTen = false) {
    // The state gets a plain pointer to the store, so the store has to outlive it; the
    // function-local statics below do.
    auto state = std::make_unique<EclipseBrowserState>(planning, nextTen, &store);
    state->start();
    // EXPECT rather than ASSERT, because an ASSERT can only return from a void function. After a
    // timeout the state is still handed back, with the failure recorded.
    EXPECT_TRUE(testing::runLoopUntil([&] { return !state->loading(); }, std::chrono::seconds(60)));
    return state;
  }
};

// 2024 to 2026 and a store of years long past.
EclipseCatalogueStore& nearYears() {
  // Built on first use and kept for the whole process, so the tests share one loaded list and the
  // eclipse search need not run again for each of them.
  static EclipseCatalogueStore store(ZonedDateTime::utc(2024, 1, 1), ZonedDateTime::utc(2026, 12, 31));
  return store;
}
EclipseCatalogueStore& pastYears() {
  static EclipseCatalogueStore store(ZonedDateTime::utc(1910, 1, 1), ZonedDateTime::utc(1911, 12, 31));
  return store;
}

TEST_F(EclipseBrowserStateTest, RestoringTreatsUnknownNamesAsAbsent) {
  const ZonedDateTime now = ZonedDateTime::utc(2025, 6, 15, 10);
  const EclipseCatalogueFilters defaults = defaultEclipseFilters(now);
  Preferences& store = Preferences::instance();
  EXPECT_EQ(restoreEclipseFilters(store, defaults, now), defaults) << "nothing stored";

  // The fallback carries a kind so that the rows can tell a cleared kind from one that was left as
  // it was.
  const EclipseCatalogueFilters totals = defaults.copyWith({.kindFilter = EclipseKind::Total});
  struct Row {
    const char* family;
    const char* kind;
    const char* year;
    EclipseCatalogueFilters expected;
  };
  // Names match by exact case, so "Solar" counts as absent and takes its kind with it. "Hybrid" is
  // no kind of a lunar eclipse, so the family is kept and the kind cleared. "y2040s" gives 2040 to
  // 2049, "prevTen" counts back from now (2015 to 2025), and the unknown "nextTwenty" leaves the
  // fallback's years.
  const Row rows[] = {
      // A family without a kind clears the kind; a kind without a family is ignored.
      {"solar", nullptr, nullptr, totals.copyWith({.familyFilter = EclipseFamilyFilter::solar, .clearKind = true})},
      {nullptr, "Annular", nullptr, totals},
      {"lunar", "Penumbral", nullptr,
       totals.copyWith({.familyFilter = EclipseFamilyFilter::lunar, .kindFilter = EclipseKind::Penumbral})},
      {"lunar", "Hybrid", nullptr, totals.copyWith({.familyFilter = EclipseFamilyFilter::lunar, .clearKind = true})},
      {"Solar", "Annular", nullptr, totals},
      {nullptr, nullptr, "y2040s", totals.copyWith({.fromYear = 2040, .toYear = 2049})},
      {nullptr, nullptr, "all", totals.copyWith({.clearYears = true})},
      {nullptr, nullptr, "prevTen", totals.copyWith({.fromYear = 2015, .toYear = 2025})},
      {nullptr, nullptr, "nextTwenty", totals},
  };
  for (const Row& row : rows) {
    for (const auto& [key, value] : {std::pair{kEclipseFamilyPreference, row.family},
                                     std::pair{kEclipseKindPreference, row.kind},
                                     std::pair{kEclipseYearPreference, row.year}}) {
      // Null stands for a key that is not stored. It has to be removed explicitly, or the value of
      // the previous row would still be there.
      if (value) {
        store.setString(key, value);
      } else {
        store.remove(key);
      }
    }
    EXPECT_EQ(restoreEclipseFilters(store, totals, now), row.expected)
        << (row.family ? row.family : "-") << " " << (row.kind ? row.kind : "-") << " " << (row.year ? row.year : "-");
  }

  // A stored next-ten window rolls on with the calendar.
  store.setString(kEclipseYearPreference, "nextTen");
  // The key holds the preset's name and not its years, so the window is worked out from the time
  // passed in: 2031 gives 2031 to 2041. The last row removed the family and kind keys, so only the
  // year is restored here.
  const EclipseCatalogueFilters later = restoreEclipseFilters(store, defaults, ZonedDateTime::utc(2031, 1, 2));
  EXPECT_EQ(later.fromYear, 2031);
  EXPECT_EQ(later.toYear, 2041);
}

TEST_F(EclipseBrowserStateTest, SavingStoresTheRecognisedPresetAndRemovesWhatIsUnset) {
  const ZonedDateTime now = ZonedDateTime::utc(2025, 6, 15, 10);
  Preferences& store = Preferences::instance();
  const EclipseCatalogueFilters lunarPartial = defaultEclipseFilters(now).copyWith(
      {.familyFilter = EclipseFamilyFilter::lunar, .kindFilter = EclipseKind::Partial, .visibleHereOnly = true});
  saveEclipseFilters(store, lunarPartial, now);
  EXPECT_EQ(store.getString(kEclipseFamilyPreference), "lunar");
  EXPECT_EQ(store.getString(kEclipseKindPreference), "Partial");
  EXPECT_EQ(store.getString(kEclipseYearPreference), "nextTen");
  EXPECT_EQ(store.getBool(kEclipseVisibleHereOnlyPreference), true);
  // Restoring over empty filters means that a field missing from the store could not be filled in
  // by the defaults.
  EXPECT_EQ(restoreEclipseFilters(store, EclipseCatalogueFilters{}, now), lunarPartial) << "read back";

  // The preset is recognised at the time the pane was built: a year later
  // the same pair is no preset and the key goes.
  saveEclipseFilters(store, lunarPartial.copyWith({.clearKind = true}), ZonedDateTime::utc(2026, 6, 15));
  EXPECT_FALSE(store.containsKey(kEclipseKindPreference));
  EXPECT_FALSE(store.containsKey(kEclipseYearPreference));
  // No year limit is stored as a name of its own. A missing key would bring back the default
  // window on the next restore instead.
  saveEclipseFilters(store, lunarPartial.copyWith({.clearYears = true}), now);
  EXPECT_EQ(store.getString(kEclipseYearPreference), "all");
}

TEST_F(EclipseBrowserStateTest, TheYearWindowIsPublishedOnlyWhenItChanges) {
  int heard = 0;
  const auto listener = inputs().eclipsePrefetchRange.addListener([&] { ++heard; });
  publishYearWindow(EclipseCatalogueFilters{}.copyWith({.fromYear = 2030, .toYear = 2039}));
  EXPECT_EQ(inputs().eclipsePrefetchRange.value(), (planning::EclipsePrefetchRange{2030, 2039}));
  // Only the visibility filter differs from the first call. The year pair is the same, so the
  // listener must not hear a second change.
  publishYearWindow(EclipseCatalogueFilters{}.copyWith({.visibleHereOnly = true, .fromYear = 2030, .toYear = 2039}));
  EXPECT_EQ(heard, 1);
  // Without years the range becomes empty, which is a change from 2030 to 2039 and is heard once.
  publishYearWindow(EclipseCatalogueFilters{});
  EXPECT_FALSE(inputs().eclipsePrefetchRange.value());
  EXPECT_EQ(heard, 2);
}

TEST_F(EclipseBrowserStateTest, TheFirstOpeningPicksTheNextEclipseAndLaterOnesTheRememberedOne) {
  {
    auto state = started(nearYears(), nullptr);
    ASSERT_TRUE(state->entries());
    ASSERT_TRUE(state->selected());
    // Every eclipse of 2024 to 2026 that is still ahead, else the last.
    const std::int64_t nowMs = base::DateTime::now().millisecondsSinceEpoch();
    const auto& list = *state->entries();
    const auto next = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.peakMs > nowMs; });
    // The expected entry is worked out from the real clock, as the state's own choice is, so the
    // test holds on whatever day it runs. Once the last peak of 2026 has passed, the second branch
    // applies.
    EXPECT_EQ(*state->selected(), next == list.end() ? list.back() : *next);
    EXPECT_FALSE(state->circumstances().solar || state->circumstances().lunar) << "not computed";
    EXPECT_FALSE(state->rememberedPeak());
  }
  // The entry is copied out before the temporary state dies at the end of the statement. It is the
  // second of four eclipses in 2024, so a pick of the next or the last one cannot match it by
  // chance.
  const planning::EclipseEntry remembered = (*started(nearYears(), nullptr)->entries())[1];
  Preferences::instance().setInt(kLastEclipsePeakPreference, remembered.peakMs);
  auto reopened = started(nearYears(), nullptr);
  EXPECT_EQ(reopened->rememberedPeak(), remembered.peakMs);
  EXPECT_EQ(reopened->selected(), remembered);
  // A remembered eclipse has its local circumstances computed on opening, unlike the automatic
  // pick above.
  EXPECT_TRUE(reopened->circumstances().solar || reopened->circumstances().lunar);

  // All eclipses in the past: the last one.
  Preferences::instance().remove(kLastEclipsePeakPreference);
  auto past = started(pastYears(), nullptr);
  EXPECT_EQ(past->selected(), past->entries()->back());
}

TEST_F(EclipseBrowserStateTest, WithoutTheOverlayATapOnlyExpandsAndCollapses) {
  auto state = started(nearYears(), nullptr);
  const auto& list = *state->entries();
  int changes = 0;
  // Hooked up after loading has finished, so the count covers only the three actions below.
  state->changed = [&] { ++changes; };
  state->onEclipseRowTap(list[0]);
  EXPECT_EQ(state->expandedPeak(), list[0].peakMs);
  EXPECT_TRUE(state->circumstances().solar || state->circumstances().lunar);
  // Only one row can be expanded at a time: opening the third closes the first.
  state->toggleExpandedRow(list[2]);
  EXPECT_EQ(state->expandedPeak(), list[2].peakMs) << "the detail moves";
  state->onEclipseRowTap(list[2]);
  EXPECT_FALSE(state->expandedPeak()) << "collapsed";
  // One notification per action. Moving the detail counts once, not as a collapse followed by an
  // expansion.
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(state->selectionMode());
  EXPECT_FALSE(inputs().selectedEclipse.value()) << "nothing chosen for the map";
}

TEST_F(EclipseBrowserStateTest, WithTheOverlayATapSelectsForTheMapAtItsGreatestEclipse) {
  // A running overlay is what turns a tap from expanding a row into choosing an eclipse for the
  // map.
  planning::EclipseOverlayController::instance().startEclipseOverlay();
  // The app's context: the planning time is set app-wide.
  common::PlanningContext& planning = common::PlanningContext::instance();
  // The local variable does not hide the namespace in planning::EclipseEntry below, since name
  // lookup before :: skips variables.
  planning.setPlanningLocation(common::GeoPoint{40.0, -100.0});
  auto state = started(nearYears(), &planning);
  EXPECT_FALSE(state->compactMode()) << "the pane was not pinned";
  // 8 April 2024, total solar over North America.
  const auto& list = *state->entries();
  const auto april = std::find_if(list.begin(), list.end(), [](const planning::EclipseEntry& e) {
    return e.family == EclipseFamily::solar && planning::eclipsePeakUtc(e).month() == 4 &&
           planning::eclipsePeakUtc(e).year() == 2024;
  });
  ASSERT_NE(april, list.end());
  // Kept by value because it is compared again after the state has been reset.
  const planning::EclipseEntry chosen = *april;
  state->onEclipseRowTap(chosen);
  EXPECT_EQ(state->selected(), chosen);
  EXPECT_TRUE(state->selectionMode());
  EXPECT_FALSE(state->expandedPeak()) << "selecting does not expand";
  ASSERT_TRUE(state->circumstances().solar);
  // Choosing an eclipse also moves the planning time, to the moment when it is greatest at the
  // planning location.
  EXPECT_EQ(planning.currentPlanningTime().millisecondsSinceEpoch(),
            state->circumstances().solar->greatest.time.millisecondsSinceEpoch());
  EXPECT_NE(planning.currentPlanningTime().millisecondsSinceEpoch(), chosen.peakMs)
      << "the local greatest eclipse, not the global peak";
  EXPECT_EQ(inputs().selectedEclipse.value(), chosen);
  EXPECT_TRUE(inputs().eclipseSelectionFlag.value());
  EXPECT_EQ(Preferences::instance().getInt(kLastEclipsePeakPreference), chosen.peakMs);

  // The pane is pinned: the selection outlives the state, and a new one
  // opens compact.
  state.reset();
  EXPECT_EQ(inputs().selectedEclipse.value(), chosen);
  // The new state finds the pinned selection in the shared inputs and the peak in the preferences;
  // nothing is passed to it directly.
  auto compact = started(nearYears(), &planning);
  EXPECT_TRUE(compact->compactMode());
  EXPECT_TRUE(compact->selectionMode());
  EXPECT_EQ(compact->selected(), chosen) << "the remembered peak";
  // The app-wide context outlives this test and the fixture does not touch it, so the planning
  // time set by the tap has to be cleared here.
  planning.clearPlanningTime();
}

TEST_F(EclipseBrowserStateTest, ClosingWithoutAPinnedSelectionClearsTheMapsEclipse) {
  const planning::EclipseEntry eclipse{EclipseFamily::solar, EclipseKind::Total, 1.0, 2'000'000'000'000};
  {
    // Never started, so the clearing is the work of the destructor alone and does not depend on a
    // loaded list.
    EclipseBrowserState state(nullptr, false, &nearYears());
    inputs().selectedEclipse.setValue(eclipse);  // chosen elsewhere, the pin cleared since
  }
  EXPECT_FALSE(inputs().selectedEclipse.value());
  {
    auto state = started(nearYears(), nullptr);
    // This time the state itself made the choice, so its destructor leaves the map's eclipse in
    // place, even though the overlay is not running.
    state->selectEclipseOnMap((*state->entries())[0]);
  }
  EXPECT_TRUE(inputs().selectedEclipse.value());
}

TEST_F(EclipseBrowserStateTest, InSelectionModeTheMapFollowsTheSelectedEclipseAfterTheFrame) {
  auto state = started(nearYears(), nullptr);
  state->selectEclipseOnMap((*state->entries())[0]);
  inputs().selectedEclipse.setValue((*state->entries())[1]);  // moved elsewhere
  // Removed so that the value checked below can only have been written by syncSelectionToMap.
  Preferences::instance().remove(kLastEclipsePeakPreference);
  // Works in two steps: the preference is written during the call, while the map's eclipse waits
  // for the next frame.
  state->syncSelectionToMap();
  EXPECT_EQ(Preferences::instance().getInt(kLastEclipsePeakPreference), (*state->entries())[0].peakMs) << "at once";
  EXPECT_EQ(inputs().selectedEclipse.value(), (*state->entries())[1]) << "not before the frame";
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(inputs().selectedEclipse.value(), (*state->entries())[0]);
}

TEST_F(EclipseBrowserStateTest, MovingThePlaceEmptiesTheCachesAndRecomputesTheOpenDetail) {
  // A context of its own rather than the app-wide one, so the moves below do not reach other
  // tests.
  common::PlanningContext planning;
  planning.setPlanningLocation(common::GeoPoint{40.0, -100.0});
  auto state = started(nearYears(), &planning);
  EXPECT_TRUE(state->listensToPlanning());
  state->onFiltersChanged(state->filters().copyWith({.visibleHereOnly = true, .clearYears = true}));
  // Filtering by visibility needs the local circumstances of the rows, and doing so fills the
  // summary cache checked next.
  const auto visibleInAmerica = state->filteredEntries(eclipseCatalogueNow());
  EXPECT_GT(state->cachedRowSummaries(), 0u);
  const auto& list = *state->entries();
  const auto april = std::find_if(list.begin(), list.end(), [](const planning::EclipseEntry& e) {
    return e.family == EclipseFamily::solar && planning::eclipsePeakUtc(e).year() == 2024 &&
           planning::eclipsePeakUtc(e).month() == 4;
  });
  ASSERT_NE(april, list.end());
  state->toggleExpandedRow(*april);
  ASSERT_TRUE(state->circumstances().solar);
  EXPECT_TRUE(state->circumstances().solar->visibleHere);

  // The listener runs inside this call, as no event loop is run before the checks. Cached
  // summaries belong to the old place and are dropped, while the open detail is recomputed
  // straight away.
  planning.setPlanningLocation(common::GeoPoint{-33.9, 151.2});  // Sydney
  EXPECT_EQ(state->cachedRowSummaries(), 0u);
  ASSERT_TRUE(state->circumstances().solar);
  EXPECT_FALSE(state->circumstances().solar->visibleHere) << "recomputed for the new place";
  EXPECT_NE(state->filteredEntries(eclipseCatalogueNow()), visibleInAmerica);

  state.reset();
  // The context outlives the state here, so a listener still registered would be called on a
  // destroyed object.
  planning.setPlanningLocation(common::GeoPoint{10.0, 10.0});  // no listener left to call
}

}  // namespace
}  // namespace orvane::planning
