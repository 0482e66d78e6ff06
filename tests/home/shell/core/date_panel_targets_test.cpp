/*
 * Checks the arithmetic that turns drags of the date panel into a level, a position, an arrow
 * state and sizes. The functions are pure, so the tests pass numbers and compare results without
 * any widget. With the default step, 74 units of drag make one level or one full position.
 */
#include "home/shell/core/date_panel_targets.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(DatePanelTargets, APositionDragEndsAtAnEndByItsSpeedOrItsDistance) {
  struct Case {
    double offset;
    double velocity;
    double position;
  };
  // Without speed the nearer end wins: 40 / 74 = 0.54 goes to 1 and 30 / 74 = 0.41 to 0. A fast
  // drag overrides the distance, so 70 at -700 ends at 0 and -20 at 601 ends at 1.
  for (const Case& c : {Case{40, 0, 1}, Case{30, 0, 0}, Case{5, 700, 1}, Case{70, -700, 0}, Case{-20, 601, 1}}) {
    const DatePanelLevelInputs inputs{.level = 0, .position = 0,
                                      .drags = {.positionDragActive = true, .positionDragOffset = c.offset}};
    EXPECT_EQ(datePanelPositionAfterDrag(datePanelTargetPosition(inputs), c.velocity), c.position)
        << c.offset << " at " << c.velocity;
  }
  const DatePanelLevelInputs forty{.position = 0, .drags = {.positionDragActive = true, .positionDragOffset = 40}};
  EXPECT_NEAR(datePanelTargetPosition(forty), 0.54, 0.005);
  const DatePanelLevelInputs thirty{.position = 0, .drags = {.positionDragActive = true, .positionDragOffset = 30}};
  EXPECT_NEAR(datePanelTargetPosition(thirty), 0.41, 0.005);
}

TEST(DatePanelTargets, ALevelDraggedPastFullyOpenMovesThePositionInstead) {
  // -37 / 74 is half a level below 0. The level stops at 0 and the remaining half is taken off the
  // position: 1 - 0.5 = 0.5.
  DatePanelLevelInputs inputs{.level = 0, .position = 1, .drags = {.levelDragActive = true, .levelDragOffset = -37}};
  EXPECT_EQ(datePanelTargetLevel(inputs), 0);
  EXPECT_DOUBLE_EQ(datePanelTargetPosition(inputs), 0.5);
  inputs.innerPageOpen = true;
  EXPECT_EQ(datePanelTargetPosition(inputs), 1) << "not while an inner page is open";
  // Assigning a whole new value also closes the inner page again. The level becomes 2 + 111 / 74 =
  // 3.5, and with a step of 200 it is 2 + 111 / 200 = 2.555.
  inputs = {.level = 2, .position = 1, .drags = {.levelDragActive = true, .levelDragOffset = 111}};
  EXPECT_DOUBLE_EQ(datePanelTargetLevel(inputs), 3.5);
  inputs.levelStep = 200;
  EXPECT_DOUBLE_EQ(datePanelTargetLevel(inputs), 2.555);
  inputs.drags.levelDragOffset = 9999;
  // 9999 / 200 is about 50 levels, held at the upper limit of 4.
  EXPECT_EQ(datePanelTargetLevel(inputs), 4);
}

TEST(DatePanelTargets, AfterALevelDragOnlyAFullyOpenPanelTakesTheOverDraggedPosition) {
  EXPECT_EQ(datePanelPositionAfterLevelDrag(false, 0, 0.5, 1, 0), 1) << "0.5 rounds away from zero";
  EXPECT_EQ(datePanelPositionAfterLevelDrag(false, 0, 0.4, 1, 0), 0);
  // The speed decides although 0.8 is nearer to 1.
  EXPECT_EQ(datePanelPositionAfterLevelDrag(false, 0, 0.8, 1, -700), 0) << "a fling up";
  // An empty result means the position is left alone, which differs from a result of 0.
  EXPECT_EQ(datePanelPositionAfterLevelDrag(false, 1, 0.4, 1, 0), std::nullopt) << "not fully open";
  EXPECT_EQ(datePanelPositionAfterLevelDrag(true, 0, 0.4, 1, 0), std::nullopt) << "in the free range";
  EXPECT_EQ(datePanelPositionAfterLevelDrag(false, 0, 1, 1, 0), std::nullopt) << "the position did not move";
}

TEST(DatePanelTargets, TheArrowAndTheWidth) {
  EXPECT_EQ(datePanelArrowState(4), 0);
  EXPECT_EQ(datePanelArrowState(2.5), 1);
  EXPECT_EQ(datePanelArrowState(0), 2);
  EXPECT_EQ(datePanelSpan(500).width, 500);
  EXPECT_EQ(datePanelSpan(500).left, 0);
  EXPECT_EQ(datePanelSpan(1000).width, 640);
  // The width stops at 640 and the rest is split evenly: (1000 - 640) / 2 = 180.
  EXPECT_EQ(datePanelSpan(1000).left, 180);
}

TEST(DatePanelTargets, TheTallModeStepsByHalfTheSpaceLeft) {
  EXPECT_EQ(datePanelLevelStep(false, 900, 0, 0, 1), 74);
  EXPECT_EQ(datePanelLevelStep(true, 900, 0, 0, 1), (900 - 280) / 2.0);
  // Half the space left would be (2000 - 280) / 2 = 860, above the cap of 780.
  EXPECT_EQ(datePanelLevelStep(true, 2000, 0, 0, 1), 0.78 * 2000 / 2) << "at most 0.78 of the height";
  // (300 - 280) / 2 would be only 10, so the minimum of 200 is halved instead.
  EXPECT_EQ(datePanelLevelStep(true, 300, 0, 0, 1), 100) << "at least 200";
}

}  // namespace
}  // namespace orvane::home
