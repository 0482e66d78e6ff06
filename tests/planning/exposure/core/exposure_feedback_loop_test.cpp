#include "planning/exposure/core/exposure_feedback_loop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

using Kind = FeedbackDecision::Kind;

TEST(ExposureFeedbackLoopTest, AcquireStepIsClampedToOneStop) {
  ExposureFeedbackLoop loop;
  const FeedbackDecision d = decideExposureStep(loop, 2.4, 0);
  EXPECT_EQ(d.kind, Kind::step);
  EXPECT_DOUBLE_EQ(d.value, 1.0);
  EXPECT_DOUBLE_EQ(loop.offset, 1.0);
  EXPECT_EQ(loop.stage(), ExposureStage::acquire);
  // Small errors step by themselves.
  ExposureFeedbackLoop other;
  EXPECT_DOUBLE_EQ(decideExposureStep(other, -0.7, 0).value, -0.7);
}

TEST(ExposureFeedbackLoopTest, ArrivalSettlesIntoTrimWithSmallerHalfGainSteps) {
  ExposureFeedbackLoop loop;
  const FeedbackDecision a = decideExposureStep(loop, -0.15, 0);
  EXPECT_EQ(a.kind, Kind::arrived);
  EXPECT_DOUBLE_EQ(a.value, -0.15);
  EXPECT_EQ(loop.stage(), ExposureStage::trim);
  // Fine limit without clipping, coarse limit with it; half gain below the limits.
  struct Case {
    double error, severity, step;
  };
  for (const Case c : {Case{2.0, 0, 1.0 / 6.0}, Case{2.0, 0.03, 0.5}, Case{0.25, 0, 0.125}, Case{-2.0, 0.02, -1.0 / 6.0}}) {
    ExposureFeedbackLoop trim;
    trim.settled = true;
    const FeedbackDecision d = decideExposureStep(trim, c.error, c.severity);
    EXPECT_EQ(d.kind, Kind::step);
    EXPECT_DOUBLE_EQ(d.value, c.step) << c.error << " " << c.severity;
  }
}

TEST(ExposureFeedbackLoopTest, WideClippingAimsAFixedStepAndArrivalWinsBelowTolerance) {
  ExposureFeedbackLoop loop;
  loop.settled = true;
  const FeedbackDecision d = decideExposureStep(loop, -0.3, 0.6);
  EXPECT_EQ(d.kind, Kind::step);
  EXPECT_DOUBLE_EQ(d.value, -0.5);  // -1.5 x 0.5 = -0.75, clamped to the coarse limit
  ExposureFeedbackLoop near;
  near.settled = true;
  EXPECT_EQ(decideExposureStep(near, -0.1, 0.6).kind, Kind::arrived);
  // The tolerance is exclusive: 0.2 steps.
  ExposureFeedbackLoop edge;
  EXPECT_EQ(decideExposureStep(edge, 0.2, 0).kind, Kind::step);
  // The cap limits further.
  ExposureFeedbackLoop capped;
  EXPECT_DOUBLE_EQ(decideExposureStep(capped, 0.9, 0, 0.3).value, 0.3);
}

TEST(ExposureFeedbackLoopTest, WaitsUpToThreePhotosForAnAppliedStepToShow) {
  ExposureFeedbackLoop loop;
  decideExposureStep(loop, 0.5, 0);
  noteAppliedStep(loop, 0.5);
  // Needed change: max(0.05, 0.5 x 1 x 0.25) = 0.125 towards the step.
  for (int photo = 1; photo <= 3; ++photo) {
    const FeedbackDecision d = decideExposureStep(loop, 0.45, 0);
    ASSERT_EQ(d.kind, Kind::hold) << photo;
    EXPECT_EQ(d.holdText, "waiting for the picture to move: asked 0.500, saw 0.050");
  }
  // The fourth photo decides afresh.
  const FeedbackDecision fourth = decideExposureStep(loop, 0.45, 0);
  EXPECT_EQ(fourth.kind, Kind::step);
  EXPECT_FALSE(loop.askedStep);
  EXPECT_DOUBLE_EQ(loop.gain, 1.0);
}

TEST(ExposureFeedbackLoopTest, AMoveOfTheNeededSizeEndsTheWaitAndTeachesTheGain) {
  ExposureFeedbackLoop loop;
  decideExposureStep(loop, 1.0, 0);
  noteAppliedStep(loop, 1.0);
  // 0.25 is exactly the needed change: the picture moved, observed/asked = 0.25.
  const FeedbackDecision d = decideExposureStep(loop, 0.75, 0);
  EXPECT_EQ(d.kind, Kind::step);
  EXPECT_DOUBLE_EQ(loop.gain, 0.625);
  // A clipped photo on either side keeps the gain.
  ExposureFeedbackLoop clipped;
  decideExposureStep(clipped, 1.0, 0.05);
  noteAppliedStep(clipped, 1.0);
  decideExposureStep(clipped, 0.0, 0);
  EXPECT_DOUBLE_EQ(clipped.gain, 1.0);
}

TEST(ExposureFeedbackLoopTest, GainIsClampedAndIgnoresSmallOrWrongWayChanges) {
  ExposureFeedbackLoop loop;
  updateFeedbackGain(loop, 0.09, 0.09);
  EXPECT_DOUBLE_EQ(loop.gain, 1.0);
  updateFeedbackGain(loop, 1.0, -1.0);
  EXPECT_DOUBLE_EQ(loop.gain, 1.0);
  for (int i = 0; i < 10; ++i) updateFeedbackGain(loop, 1.0, 10.0);
  EXPECT_DOUBLE_EQ(loop.gain, 2.5);
  for (int i = 0; i < 10; ++i) updateFeedbackGain(loop, 1.0, 0.01);
  EXPECT_DOUBLE_EQ(loop.gain, 0.35);
}

TEST(ExposureFeedbackLoopTest, ThreeStuckPhotosAtTheOffsetLimitBlock) {
  ExposureFeedbackLoop loop;
  loop.offset = 3.0;
  loop.confirmedOffset = 2.0;
  EXPECT_EQ(decideExposureStep(loop, 1.0, 0).kind, Kind::step);
  EXPECT_EQ(decideExposureStep(loop, 1.05, 0).kind, Kind::step);
  const FeedbackDecision third = decideExposureStep(loop, 1.1, 0);
  EXPECT_EQ(third.kind, Kind::blocked);
  EXPECT_EQ(third.block, ExposureBlock::atRangeLimit);
  EXPECT_DOUBLE_EQ(loop.offset, 2.0);
}

TEST(ExposureFeedbackLoopTest, StepsNotAppliedAtTheCameraLimitCountHits) {
  ExposureFeedbackLoop loop;
  decideExposureStep(loop, 1.0, 0);
  noteStepNotApplied(loop, true);
  noteStepNotApplied(loop, true);
  EXPECT_EQ(loop.rangeLimitHits, 2);
  EXPECT_DOUBLE_EQ(loop.offset, 1.0);
  noteStepNotApplied(loop, true);
  EXPECT_DOUBLE_EQ(loop.offset, 0.0);
  const FeedbackDecision d = decideExposureStep(loop, 1.0, 0);
  EXPECT_EQ(d.kind, Kind::blocked);
  EXPECT_EQ(d.block, ExposureBlock::atRangeLimit);
  noteStepNotApplied(loop, false);
  EXPECT_EQ(loop.rangeLimitHits, 0);
}

TEST(ExposureFeedbackLoopTest, StallsAndStepCountEndInNotConverging) {
  ExposureFeedbackLoop stalls;
  int photo = 0;
  FeedbackDecision d;
  // Alternate signs so the offset never hits its limit; the error never improves.
  do {
    d = decideExposureStep(stalls, photo % 2 ? -1.0 : 1.0, 0);
    ++photo;
  } while (d.kind == Kind::step && photo < 100);
  EXPECT_EQ(d.kind, Kind::blocked);
  EXPECT_EQ(d.block, ExposureBlock::notConverging);
  EXPECT_EQ(photo, 9);  // the first sets the best error, then eight stalls
  EXPECT_EQ(stalls.stallCount, 8);

  ExposureFeedbackLoop steps;
  steps.stepCount = 58;
  EXPECT_EQ(decideExposureStep(steps, 1.0, 0).kind, Kind::step);
  const FeedbackDecision sixtieth = decideExposureStep(steps, 0.5, 0);
  EXPECT_EQ(sixtieth.kind, Kind::blocked);
  EXPECT_EQ(sixtieth.block, ExposureBlock::notConverging);
}

TEST(ExposureFeedbackLoopTest, ArrivalRestartsTheConvergenceLimits) {
  // A run that follows changing light: every few photos the error grows past the tolerance,
  // one step brings it back. It never stops converging (the light here comes and goes, so the
  // offset stays within its limit).
  ExposureFeedbackLoop loop;
  for (int cycle = 0; cycle < 100; ++cycle) {
    const FeedbackDecision step = decideExposureStep(loop, cycle % 2 ? -0.25 : 0.25, 0);
    ASSERT_EQ(step.kind, Kind::step) << cycle;
    ASSERT_EQ(decideExposureStep(loop, 0.1, 0).kind, Kind::arrived) << cycle;
  }
  EXPECT_EQ(loop.stepCount, 0);
  // Without an arrival the limits still hold: eight stalls after the best error.
  for (int photo = 0; photo < 8; ++photo) ASSERT_EQ(decideExposureStep(loop, photo % 2 ? -0.5 : 0.5, 0).kind, Kind::step);
  const FeedbackDecision d = decideExposureStep(loop, -0.5, 0);
  EXPECT_EQ(d.kind, Kind::blocked);
  EXPECT_EQ(d.block, ExposureBlock::notConverging);
}

TEST(ExposureFeedbackLoopTest, NoSignalHoldsFiveTimesThenBlocks) {
  ExposureFeedbackLoop loop;
  for (int i = 1; i <= 5; ++i) {
    const FeedbackDecision d = decideExposureStep(loop, std::nan(""), 0);
    EXPECT_EQ(d.kind, Kind::hold);
    EXPECT_EQ(d.holdText, "nothing in the frame to meter");
  }
  const FeedbackDecision sixth = noteNoSignal(loop);
  EXPECT_EQ(sixth.kind, Kind::blocked);
  EXPECT_EQ(sixth.block, ExposureBlock::noSignal);
  EXPECT_EQ(decideExposureStep(loop, 1.0, 0, -0.1).kind, Kind::blocked);
  // A metered photo resets the count.
  decideExposureStep(loop, 1.0, 0);
  EXPECT_EQ(loop.noSignalCount, 0);
}

}  // namespace
}  // namespace orvane::planning
