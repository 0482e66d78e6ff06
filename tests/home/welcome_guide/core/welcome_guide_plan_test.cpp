// The welcome guide's steps, targets, card place and tap barrier.

#include "home/welcome_guide/core/welcome_guide_plan.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using Step = CoachMarkStep;

// ASSERT_TRUE returns only from this helper, which is enough to keep the lines below from reading
// an empty optional; the calling test goes on. The tolerance takes up rounding in products such as
// 0.58 × 800, as 0.58 has no exact binary form.
void expectNear(const std::optional<PlaneRect>& actual, const PlaneRect& expected) {
  ASSERT_TRUE(actual);
  EXPECT_NEAR(actual->x, expected.x, 1e-9);
  EXPECT_NEAR(actual->y, expected.y, 1e-9);
  EXPECT_NEAR(actual->width, expected.width, 1e-9);
  EXPECT_NEAR(actual->height, expected.height, 1e-9);
}

// An index outside the list gives the nearest end: -3 reads as 0 and 9 as 2, the last of three.
TEST(WelcomeGuidePlanTest, CurrentStepIsClampedIntoTheList) {
  const std::vector<Step> steps{Step::map, Step::pins, Step::mapLayers};
  EXPECT_EQ(currentWelcomeGuideStep(steps, -3), Step::map);
  EXPECT_EQ(currentWelcomeGuideStep(steps, 0), Step::map);
  EXPECT_EQ(currentWelcomeGuideStep(steps, 2), Step::mapLayers);
  EXPECT_EQ(currentWelcomeGuideStep(steps, 9), Step::mapLayers);
}

// The next index is nullopt on the last step, not a repeat of that step, so a caller can tell
// "finish" from "move". Back has no such signal: index 0 stays 0.
TEST(WelcomeGuidePlanTest, NextAdvancesUntilTheLastStepAndBackStopsAtTheFirst) {
  EXPECT_EQ(welcomeGuideNextIndex(0, 3), 1);
  EXPECT_EQ(welcomeGuideNextIndex(1, 3), 2);
  EXPECT_EQ(welcomeGuideNextIndex(2, 3), std::nullopt);
  EXPECT_EQ(welcomeGuideNextIndex(0, 1), std::nullopt);
  EXPECT_FALSE(welcomeGuideOnLastStep(1, 3));
  EXPECT_TRUE(welcomeGuideOnLastStep(2, 3));
  EXPECT_TRUE(welcomeGuideOnLastStep(0, 1));
  EXPECT_EQ(welcomeGuideBackIndex(2), 1);
  EXPECT_EQ(welcomeGuideBackIndex(1), 0);
  EXPECT_EQ(welcomeGuideBackIndex(0), 0);
}

TEST(WelcomeGuidePlanTest, DateTimeStepsAreTheFirstThree) {
  const std::pair<Step, bool> cases[] = {{Step::dateTimeOpen, true}, {Step::dateTimeScrub, true},
                                         {Step::dateTimeMode, true}, {Step::map, false},
                                         {Step::pins, false},        {Step::marker, false},
                                         {Step::mapLayers, false}};
  for (const auto& [step, dateTime] : cases) EXPECT_EQ(isDateTimeStep(step), dateTime) << static_cast<int>(step);
}

// Both ends are excluded: level 0 and level 4 show no hint, while 0.01 and 3.99 already do.
TEST(WelcomeGuidePlanTest, DragMoreHintOnlyWhilePartlyOpen) {
  const std::pair<double, bool> cases[] = {{0, false}, {0.01, true}, {2, true}, {3.99, true}, {4, false}};
  for (const auto& [level, hint] : cases) EXPECT_EQ(showsDragMoreHint(level), hint) << level;
}

TEST(WelcomeGuidePlanTest, AnchorRectGrowsByEightAndIsNoneWhenNotLaidOut) {
  // Eight on each side moves the corner by 8 and adds 16 to each size: x 10 - 8 = 2, width 30 + 16
  // = 46.
  EXPECT_EQ(welcomeGuideAnchorRect(PlaneRect{10, 20, 30, 40}), (PlaneRect{2, 12, 46, 56}));
  EXPECT_EQ(welcomeGuideAnchorRect(std::nullopt), std::nullopt);
}

TEST(WelcomeGuidePlanTest, MapTargetAndItsLimits) {
  // Arguments are width, height and top inset. Left edge 24, right edge 1000 - 88 = 912, so 888
  // wide; top 20 + 96 = 116, bottom 0.58 × 800 = 464.
  expectNear(welcomeGuideMapTarget(1000, 800, 20), PlaneRect{24, 116, 888, 464 - 116});
  // A 400 px wide screen: x from 24 to 312.
  expectNear(welcomeGuideMapTarget(400, 800, 20), PlaneRect{24, 116, 312 - 24, 464 - 116});
  // Width: right edge 112 - 88 = 24 is at the left edge; one more pixel gives room.
  EXPECT_EQ(welcomeGuideMapTarget(112, 800, 0), std::nullopt);
  expectNear(welcomeGuideMapTarget(113, 800, 0), PlaneRect{24, 96, 1, 464 - 96});
  // Here the right edge, 12, lies left of the left edge; the answer is none rather than a
  // rectangle of negative width.
  EXPECT_EQ(welcomeGuideMapTarget(100, 800, 0), std::nullopt);
  // Height: 0.58 × h must lie below inset + 96.
  EXPECT_EQ(welcomeGuideMapTarget(1000, 200, 20), std::nullopt);  // 116 = 116
  // 0.58 × 201 = 116.58, just below the top at 116, so a sliver of a target remains.
  ASSERT_TRUE(welcomeGuideMapTarget(1000, 201, 20));
}

TEST(WelcomeGuidePlanTest, PinsTargetHoldsBothOrTheOneLaidOut) {
  const PlaneRect camera{100, 200, 40, 40};
  const PlaneRect scene{100, 260, 40, 40};
  // The smallest rectangle around both pins: from y 200 to 260 + 40 = 300, hence 100 high, with
  // the gap between them included.
  EXPECT_EQ(welcomeGuidePinsTarget(camera, scene), (PlaneRect{100, 200, 40, 100}));
  EXPECT_EQ(welcomeGuidePinsTarget(std::nullopt, scene), scene);
  EXPECT_EQ(welcomeGuidePinsTarget(camera, std::nullopt), camera);
  EXPECT_EQ(welcomeGuidePinsTarget(std::nullopt, std::nullopt), std::nullopt);
}

// After the target come the card's width and height, then the screen's. Centred, x is (1000 - 420)
// / 2 = 290. Below a target, y is 100 + 50 + 16 = 166; above one it is 600 - 16 - 200 = 384. A
// target from 350 to 450 has its centre at 400, exactly half of 800, and gives 350 - 16 - 100 =
// 234. On the 300 wide screen the band is 300 - 2 × 16 = 268.
TEST(WelcomeGuidePlanTest, CardIsCentredOrBesideTheTarget) {
  // No target: centred.
  EXPECT_EQ(welcomeGuideCardRect(std::nullopt, 420, 200, 1000, 800), (PlaneRect{290, 300, 420, 200}));
  // Target in the upper half: below it; centred in the band 16 from the edges.
  EXPECT_EQ(welcomeGuideCardRect(PlaneRect{50, 100, 100, 50}, 420, 200, 1000, 800), (PlaneRect{290, 166, 420, 200}));
  // Target in the lower half: its bottom 16 above the target.
  EXPECT_EQ(welcomeGuideCardRect(PlaneRect{50, 600, 100, 100}, 420, 200, 1000, 800), (PlaneRect{290, 384, 420, 200}));
  // Centre exactly at the middle counts as the lower half.
  EXPECT_EQ(welcomeGuideCardRect(PlaneRect{0, 350, 10, 100}, 420, 100, 1000, 800).y, 234);
  // A narrow screen: the card takes the band.
  EXPECT_EQ(welcomeGuideCardRect(PlaneRect{0, 0, 10, 10}, 420, 100, 300, 800), (PlaneRect{16, 26, 268, 100}));
}

// On a date-time step the barrier ends at the target's top, 500, over the full width, so the panel
// below can be used while the guide is up. Without a target, or on another step, it covers the
// whole screen.
TEST(WelcomeGuidePlanTest, BarrierLeavesTheDateTimeTargetFreeBelowItsTop) {
  const PlaneRect panel{0, 500, 400, 300};
  EXPECT_EQ(welcomeGuideBarrierArea(Step::dateTimeScrub, panel, 400, 800), (PlaneRect{0, 0, 400, 500}));
  EXPECT_EQ(welcomeGuideBarrierArea(Step::dateTimeOpen, std::nullopt, 400, 800), (PlaneRect{0, 0, 400, 800}));
  EXPECT_EQ(welcomeGuideBarrierArea(Step::marker, panel, 400, 800), (PlaneRect{0, 0, 400, 800}));
}

}  // namespace
}  // namespace orvane::home
