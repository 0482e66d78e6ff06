/*
 * Checks the rules that turn what the ephemeris page shows, and the level of its panel, into rest
 * stops, toggle targets, fold factors, result list sizes, result steps and map shifts. The
 * functions take plain values and the tests share no state, so each can be read alone.
 */
#include "planning/ephemeris/core/ephemeris_panel_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(EphemerisPanelProfile, WhatIsShownDecidesWhereThePanelRests) {
  const common::ScaleStepProfile results = ephemerisPanelProfile(EphemerisShown::skySearchResults);
  EXPECT_EQ(results.stops, (std::vector<double>{3, 4}));
  EXPECT_TRUE(results.continuousRange);
  EXPECT_DOUBLE_EQ(results.defaultStep, 1.8);
  EXPECT_TRUE(results.forceDefault);
  EXPECT_EQ(results.preferenceKey, "PREF_SKY_SEARCH_RESULTS_REST");
  for (EphemerisShown shown : {EphemerisShown::tabs, EphemerisShown::otherTool}) {
    const common::ScaleStepProfile profile = ephemerisPanelProfile(shown);
    EXPECT_EQ(profile.stops, (std::vector<double>{0, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(profile.defaultStep, 2);
    EXPECT_FALSE(profile.preferenceKey);
  }
  EXPECT_EQ(ephemerisPanelProfile(EphemerisShown::tallTool).stops, (std::vector<double>{0, 1, 2, 3, 4}));
}

TEST(TogglePanelTarget, LowestUnlessAlreadyThere) {
  const common::ScaleStepProfile tabs = ephemerisPanelProfile(EphemerisShown::tabs);
  const common::ScaleStepProfile results = ephemerisPanelProfile(EphemerisShown::skySearchResults);
  // The lowest level is 0 even for the results profile, whose stops start at 3. A small tolerance
  // applies: 0.0005 counts as being at 0 and toggles to 4, while 0.002 does not and goes to 0.
  const struct {
    const common::ScaleStepProfile* profile;
    double level, target;
  } cases[] = {{&tabs, 3, 0}, {&tabs, 0, 4}, {&tabs, 0.0005, 4}, {&tabs, 0.002, 0}, {&results, 1.8, 0}, {&results, 0, 4}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(togglePanelTarget(*c.profile, c.level), c.target) << c.level;
}

TEST(ToolFrameFactors, FoldFromLevelOneToTwo) {
  // d falls evenly over levels 0 to 2, e over 0 to 1 and f over 1 to 2. At 1.5 that gives d = 1 -
  // 1.5 / 2 = 0.25, e = 0 and f = 2 - 1.5 = 0.5.
  const struct {
    double level, d, e, f;
  } cases[] = {{0, 1, 1, 1}, {1, 0.5, 0, 1}, {1.5, 0.25, 0, 0.5}, {2, 0, 0, 0}, {4, 0, 0, 0}, {0.5, 0.75, 0.5, 1}};
  for (const auto& c : cases) {
    const ToolFrameFactors factors = toolFrameFactors(c.level);
    EXPECT_DOUBLE_EQ(factors.d, c.d) << c.level;
    EXPECT_DOUBLE_EQ(factors.e, c.e) << c.level;
    EXPECT_DOUBLE_EQ(factors.f, c.f) << c.level;
  }
}

TEST(AlignmentResults, BoxHeightAndRowHeight) {
  // With a last argument of 1 the box is held to three rows, 3 × 54 = 162, even when 5 is passed;
  // with 0 it keeps the whole 400. The first argument still caps it, as 100 shows.
  EXPECT_DOUBLE_EQ(alignmentResultsMaxHeight(400, 3, 54, 1), 162);
  EXPECT_DOUBLE_EQ(alignmentResultsMaxHeight(400, 5, 54, 1), 162);
  EXPECT_DOUBLE_EQ(alignmentResultsMaxHeight(400, 3, 54, 0), 400);
  EXPECT_DOUBLE_EQ(alignmentResultsMaxHeight(100, 3, 54, 1), 100);
  EXPECT_DOUBLE_EQ(alignmentResultRowHeight(30), 54);
  EXPECT_DOUBLE_EQ(alignmentResultRowHeight(40), 56);
}

TEST(ResultNavigation, PositionTextAndStepTargets) {
  EXPECT_EQ(resultPositionText(5, 1), "2 / 5");
  EXPECT_EQ(resultPositionText(5, std::nullopt), "5");
  EXPECT_EQ(resultPositionText(5, 5), "5");
  // Without a selection a step forward starts at the first result and a step back at the last. A
  // step past either end gives no target instead of wrapping round.
  const struct {
    int count;
    std::optional<int> selected;
    int direction;
    std::optional<int> target;
  } cases[] = {{0, std::nullopt, 1, std::nullopt}, {3, std::nullopt, 1, 0}, {3, std::nullopt, -1, 2},
               {3, 1, 1, 2},                       {3, 2, 1, std::nullopt}, {3, 0, -1, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(resultStepTarget(c.count, c.selected, c.direction), c.target);
}

TEST(KeepPointVisible, MovesOnlyPointsOutsideTheUncoveredArea) {
  // 400 × 800 view with its lower 300 px covered.
  EXPECT_FALSE(keepPointVisible({200, 100}, 400, 800, 300, std::nullopt));
  // The answer is the view point that has to become the new centre. The uncovered part is 500 high
  // with its middle at 250, so the centre at 400 moves down by 700 - 250 = 450 to 850.
  const auto moved = keepPointVisible({200, 700}, 400, 800, 300, std::nullopt);
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, (common::PlanePoint{200, 400 + 700 - 250}));
  const auto anchored = keepPointVisible({200, 700}, 400, 800, 300, common::PlanePoint{100, 100});
  EXPECT_EQ(*anchored, (common::PlanePoint{300, 1000}));
  // An anchor in the covered part is ignored.
  EXPECT_EQ(*keepPointVisible({200, 700}, 400, 800, 300, common::PlanePoint{100, 600}), *moved);
  // A NaN coordinate counts as outside, so a move is still returned.
  EXPECT_TRUE(keepPointVisible({NAN, 10}, 400, 800, 300, std::nullopt));
}

TEST(SectionKeys, ExposureKeysAreNotThePagesOwn) {
  EXPECT_TRUE(isExposureSectionKey("ephemeris.exposure.iso"));
  EXPECT_FALSE(isExposureSectionKey("ephemeris.astro.targets"));
  EXPECT_FALSE(isExposureSectionKey(""));
}

}  // namespace
}  // namespace orvane::planning
