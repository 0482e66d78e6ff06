/*
 * Checks the state behind the year visibility sheet: which year it loads, which night it selects
 * and when it closes. Each start, year step or changed limit begins a new load and raises the load
 * generation, and only the newest load may set the visible year. Results come through the shared
 * cache, so a year already computed appears without waiting. The fixture clears cache and settings
 * and replaces the terrain lookup around each test.
 */
#include "planning/deep_sky/year_visibility_sheet_state.h"

#include <gtest/gtest.h>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/deep_sky/horizon_profile_operation.h"
#include "planning/deep_sky/night_rules_settings.h"
#include "planning/deep_sky/year_visibility_requests.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using testing::runLoopUntil;

class YearVisibilitySheetStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::drainMicrotasks();
    common::EphemerisSettings::instance().resetForTesting();
    clearYearVisibilityCacheForTesting();
    saved_ = horizonProfileOperation();
    // An empty profile keeps real terrain data out of the results.
    horizonProfileOperation() = [](double, double) -> QCoro::Task<std::vector<double>> { co_return {}; };
  }
  void TearDown() override {
    horizonProfileOperation() = saved_;
    clearYearVisibilityCacheForTesting();
    platform::drainMicrotasks();
    common::EphemerisSettings::instance().resetForTesting();
  }
  HorizonProfileOperation saved_;
};

const SkyTargetRef kOrion = constellationTargetRef("Ori", 5.919529, 7.407064);  // at Betelgeuse

TEST_F(YearVisibilitySheetStateTest, LoadsTheCurrentYearAndSelectsTonight) {
  int rebuilds = 0;
  YearVisibilitySheetState sheet(kOrion, [&] { ++rebuilds; }, [] {});
  sheet.start();
  EXPECT_EQ(sheet.year(), currentYear());
  EXPECT_EQ(sheet.loadGeneration(), 1);
  // Null while the load runs; the result can only arrive once the event loop turns.
  EXPECT_EQ(sheet.visibility(), nullptr);
  ASSERT_TRUE(runLoopUntil([&] { return sheet.visibility() != nullptr; }, std::chrono::seconds(60)));
  EXPECT_GE(rebuilds, 1);
  EXPECT_EQ(sheet.visibility()->year, sheet.year());
  // The planning time (now, before start-up) lies in this year: its night is selected.
  EXPECT_EQ(sheet.selectedNight(), todayNightIndex(*sheet.visibility()));
  EXPECT_TRUE(sheet.selectedNight().has_value());
  selectNight(sheet, 3);
  EXPECT_EQ(sheet.selectedNight(), 3);
}

TEST_F(YearVisibilitySheetStateTest, OnlyTheLastOfQuickYearStepsIsShown) {
  YearVisibilitySheetState sheet(kOrion, [] {}, [] {});
  sheet.start();
  const int first = sheet.year();
  stepYear(sheet, 1);
  stepYear(sheet, 1);
  EXPECT_EQ(sheet.year(), first + 2);
  // One load from start() and one for each of the two steps, although neither of the first two had
  // finished.
  EXPECT_EQ(sheet.loadGeneration(), 3);
  ASSERT_TRUE(runLoopUntil([&] { return sheet.visibility() != nullptr; }, std::chrono::seconds(120)));
  EXPECT_EQ(sheet.visibility()->year, first + 2);
  // Let the older loads finish: their results must not replace the newest.
  ASSERT_TRUE(runLoopUntil([&] {
    return cachedYearVisibility(yearVisibilityKey(kOrion, first)) &&
           cachedYearVisibility(yearVisibilityKey(kOrion, first + 1));
  }, std::chrono::seconds(120)));
  // Runs what the finished loads still have queued, so that a late result would have replaced the
  // year before the next check.
  platform::drainMicrotasks();
  EXPECT_EQ(sheet.visibility()->year, first + 2);
  // Another year than the planning time's: the best night of the first best week.
  ASSERT_FALSE(sheet.visibility()->bestWeeks.empty());
  EXPECT_EQ(sheet.selectedNight(), sheet.visibility()->bestWeeks.front().bestNight);
  // Stepping back to a stored year shows it at once.
  stepYear(sheet, -1);
  // No event loop runs between the step and this check, so the year can only have come from the
  // cache.
  ASSERT_NE(sheet.visibility(), nullptr);
  EXPECT_EQ(sheet.visibility()->year, first + 1);
}

TEST_F(YearVisibilitySheetStateTest, NewLimitsRecomputeAndGoingToANightClosesTheSheet) {
  int closes = 0;
  YearVisibilitySheetState sheet(kOrion, [] {}, [&] { ++closes; });
  sheet.start();
  ASSERT_TRUE(runLoopUntil([&] { return sheet.visibility() != nullptr; }, std::chrono::seconds(60)));
  EXPECT_EQ(sheet.visibility()->rules, (NightLimits{20, -18, false}));
  common::setEphemerisSetting("minTargetAltitude", 30);
  // The count is 2 after start() and one change of limits; the change is noticed only when the
  // loop runs.
  ASSERT_TRUE(runLoopUntil([&] { return sheet.loadGeneration() == 2; }));
  ASSERT_TRUE(runLoopUntil([&] { return sheet.visibility() != nullptr; }, std::chrono::seconds(60)));
  EXPECT_EQ(sheet.visibility()->rules, (NightLimits{30, -18, false}));
  goToNight(sheet, 10);
  // Exactly one close, asked for through the callback, as the state itself has no view to close.
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace orvane::planning
