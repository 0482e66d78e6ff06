/*
 * Pins the default tuning of a focus run and shows that choosing a range leaves the other values
 * alone. The first sweep step is computed as an eighth of the range, so a new default range
 * changes it too.
 */
#include "equipment/focusers/core/focus_run_tuning.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvane::equipment {
namespace {

TEST(FocusRunTuning, TheDefaultRecordInOrder) {
  const FocusRunTuning tuning;
  EXPECT_EQ(tuning.sweepRangeSteps, 800);
  EXPECT_EQ(tuning.coarseSamples, 9);
  EXPECT_EQ(tuning.framesPerSample, 5);
  EXPECT_EQ(tuning.approachSteps, 150);
  EXPECT_EQ(tuning.stepShrink, 0.5);
  EXPECT_EQ(tuning.changeLimit, 0.35);
  EXPECT_EQ(tuning.refineRounds, 7);
  EXPECT_EQ(tuning.skippedFrames, 2);
  EXPECT_EQ(tuning.smallestStep, 20);
  EXPECT_EQ(tuning.margin, 0.005);
  EXPECT_EQ(tuning.maxSamples, 24);
  EXPECT_EQ(tuning.settleTime, std::chrono::milliseconds(250));
  EXPECT_EQ(tuning.repeatMeasurements, 2);
  EXPECT_EQ(tuning.firstSweepStep(), 100);
}

TEST(FocusRunTuning, ARangeChoiceChangesOnlyTheRange) {
  struct Case {
    int range;
    int firstStep;
  };
  // The focuser page's four ranges; 3000 / 8 = 375.
  for (const Case& c : {Case{400, 50}, Case{800, 100}, Case{1600, 200}, Case{3000, 375}}) {
    const FocusRunTuning tuning = focusTuningWithRange(c.range);
    // Starting from the defaults and replacing the range alone lets one comparison of whole
    // records notice a change in another field.
    FocusRunTuning expected;
    expected.sweepRangeSteps = c.range;
    EXPECT_EQ(tuning, expected) << c.range;
    EXPECT_EQ(tuning.firstSweepStep(), c.firstStep) << c.range;
  }
  // The eighth of the range is rounded, halves away from zero.
  EXPECT_EQ(focusTuningWithRange(12).firstSweepStep(), 2);
  // 11 / 8 = 1.375 goes down to 1, while 12 / 8 = 1.5 above goes up to 2.
  EXPECT_EQ(focusTuningWithRange(11).firstSweepStep(), 1);
}

}  // namespace
}  // namespace orvane::equipment
