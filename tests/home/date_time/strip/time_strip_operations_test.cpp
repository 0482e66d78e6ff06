/*
 * Checks what the strip does on steps, drags, taps, pinches and flings. The operations work on a
 * DateTimePanelState and the slider mode, and they schedule new times as the pending planning time
 * instead of applying them at once, which is why most tests read pending(). A drag is a start,
 * updates and an end, in that order; the first pixels decide whether it scrubs the time or is
 * passed to the host. The planning context and the two drag flags are shared by the whole process,
 * so the fixture resets them around each test.
 */
#include "home/date_time/strip/time_strip_operations.h"

#include <gtest/gtest.h>

#include "common/context/planning_context.h"
#include "common/context/time_scrubbing_active.h"
#include "common/settings/ephemeris_settings.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/panel_strip_data.h"
#include "home/date_time/strip/sky_event_lookups.h"
#include "home/date_time/strip/strip_modes.h"
#include "home/date_time/time_slider_state.h"
#include "map/surface/time_slider_drag.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using base::DateTime;
using base::Duration;

class TimeStripOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One test sets fractionDigits; this reset keeps it from reaching the tests of this fixture
    // that run later.
    common::EphemerisSettings::instance().resetForTesting();
    context().applyPlanningTime(DateTime::local(2024, 1, 31, 10, 0));
    // Steps start from a pending time when there is one, so a leftover would shift the expected
    // results.
    context().schedulePlanningTime(std::nullopt);
    slider_.setSliderModeValue(SliderMode::hour);
    state_ = std::make_unique<DateTimePanelState>(&slider_);
    // 1 is the transition at rest. A mode change can then be seen by a value below 1.
    state_->modeTransition.setValue(1);
  }
  // A drag raises the scrubbing and dragging flags, and the scrubbing flag stays up for a while
  // after it. Both are lowered here so that the next test starts without them.
  void TearDown() override {
    state_.reset();
    context().schedulePlanningTime(std::nullopt);
    context().clearPlanningTime();
    common::timeScrubbingActive().setValue(false);
    map::timeSliderDragging().setValue(false);
  }

  static common::PlanningContext& context() { return common::PlanningContext::instance(); }
  // With nothing pending this gives a default DateTime, so a comparison fails instead of reading
  // an empty optional.
  static DateTime pending() { return context().pendingPlanningTime().value_or(DateTime()); }
  DateTimePanelState& state() { return *state_; }

  testing::ScopedTimeZone zone_{"UTC"};
  TimeSliderState slider_;
  std::unique_ptr<DateTimePanelState> state_;
};

TEST_F(TimeStripOperationsTest, StepsMoveByTheUnitOfTheModeAndAccumulateWithinAFrame) {
  struct Case {
    SliderMode mode;
    int n;
    DateTime expected;
  };
  // The rows start from 31 January 2024, 10:00. A month later there is no 31st, so the step is
  // clamped to 29 February, as 2024 is a leap year.
  const Case cases[] = {
      {SliderMode::second, 5, DateTime::local(2024, 1, 31, 10, 0, 5)},
      {SliderMode::minute, -1, DateTime::local(2024, 1, 31, 9, 59)},
      {SliderMode::hour, 3, DateTime::local(2024, 1, 31, 13)},
      {SliderMode::day, 1, DateTime::local(2024, 2, 1, 10)},
      {SliderMode::month, 1, DateTime::local(2024, 2, 29, 10)},
      {SliderMode::year, -1, DateTime::local(2023, 1, 31, 10)},
  };
  for (const Case& c : cases) {
    // Without this the case would go on from the result of the case before it.
    context().schedulePlanningTime(std::nullopt);
    slider_.setSliderModeValue(c.mode);
    stepBySliderUnits(state(), c.n);
    EXPECT_EQ(pending(), c.expected) << static_cast<int>(c.mode);
  }
  // A second step in the same frame starts from the first one's time.
  context().schedulePlanningTime(std::nullopt);
  slider_.setSliderModeValue(SliderMode::month);
  stepBySliderUnits(state(), 1);
  stepBySliderUnits(state(), 1);
  // The day lost to clamping does not come back: 31 January goes to 29 February and then to 29
  // March, not 31 March.
  EXPECT_EQ(pending(), DateTime::local(2024, 3, 29, 10));
  // 29 February 2024 stepped by a year is 28 February 2025.
  context().schedulePlanningTime(DateTime::local(2024, 2, 29, 8));
  slider_.setSliderModeValue(SliderMode::year);
  stepBySliderUnits(state(), 1);
  EXPECT_EQ(pending(), DateTime::local(2025, 2, 28, 8));
}

TEST_F(TimeStripOperationsTest, ModeChangesRunTheTransitionAndDropTheChartOutsideHours) {
  // The chart and the cell offset are set by hand so that the mode change has something to clear.
  state().chartAnimation.setValue(1);
  state().coarseOffset = 0.3;
  setSliderMode(state(), SliderMode::minute);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::minute);
  // A change to a finer mode starts the transition below full size at 0.82; the change back to
  // hours below starts above it at 1.18.
  EXPECT_DOUBLE_EQ(state().modeTransitionStartScale, 0.82);
  EXPECT_EQ(state().chartAnimation.value(), 0);
  EXPECT_EQ(state().coarseOffset, 0);
  EXPECT_LT(state().modeTransition.value(), 1);

  // The same mode changes nothing.
  state().modeTransition.setValue(1);
  setSliderMode(state(), SliderMode::minute);
  EXPECT_EQ(state().modeTransition.value(), 1);

  setSliderMode(state(), SliderMode::hour);
  EXPECT_DOUBLE_EQ(state().modeTransitionStartScale, 1.18);
  state().chartAnimation.setValue(0.5);
  // A positive shift goes to the coarser mode, here from hour to day. The chart belongs to the
  // hour mode, so even a half-open one is closed.
  shiftSliderMode(state(), 1);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::day);
  EXPECT_EQ(state().chartAnimation.value(), 0);

  // Shifting past either end stays there.
  slider_.setSliderModeValue(SliderMode::year);
  shiftSliderMode(state(), 1);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::year);
  slider_.setSliderModeValue(SliderMode::second);
  shiftSliderMode(state(), -1);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::second);
}

TEST_F(TimeStripOperationsTest, HourScrubsMoveAgainstTheFingerAndShowTheChart) {
  stripDragStart(state(), QPointF(200, 10));
  // 20 px sideways is past the 12 px that decide a drag, so this single update already makes it a
  // time scrub.
  stripDragUpdate(state(), QPointF(20, 0), 400);
  ASSERT_EQ(state().stripDragMode, StripDragMode::timeScrub);
  EXPECT_TRUE(common::timeScrubbingActive().value());
  EXPECT_TRUE(map::timeSliderDragging().value());
  EXPECT_TRUE(state().chartAnimation.isAnimating());
  // The gathered 20 px and 80 px more: 100 px right on 400 px is 3 h earlier.
  stripDragUpdate(state(), QPointF(80, 0), 400);
  EXPECT_EQ(pending(), DateTime::local(2024, 1, 31, 7));
  // The chart unfolds while the finger moves.
  ASSERT_TRUE(testing::runLoopUntil([&] { return state().chartAnimation.value() > 0; }, std::chrono::seconds(30)));
  stripDragEnd(state(), QPointF(0, 0), 400);
  EXPECT_FALSE(state().stripDragMode);
  // Lifting the finger starts two timers, one for the scrubbing flag and one for the chart, so
  // neither goes at once.
  EXPECT_TRUE(state().scrubEndTimer.isActive());
  EXPECT_TRUE(state().chartCollapseTimer.isActive());
  // The map's horizon grid goes with the finger, while the scrubbing flag lingers.
  EXPECT_FALSE(map::timeSliderDragging().value());
  EXPECT_TRUE(common::timeScrubbingActive().value());
  // 2 s later the chart folds away and the scrubbing flag clears.
  EXPECT_TRUE(testing::runLoopUntil([] { return !common::timeScrubbingActive().value(); }, std::chrono::seconds(30)));
  EXPECT_TRUE(testing::runLoopUntil([&] { return state().chartAnimation.value() == 0; }, std::chrono::seconds(30)));
}

TEST_F(TimeStripOperationsTest, TheFirstTwelvePixelsDecideTheDrag) {
  // Counts the calls that reach the host's own slider drag, whichever of the three callbacks they
  // use.
  int forwarded = 0;
  state().callbacks.positionDragStart = [&] { ++forwarded; };
  state().callbacks.positionDragUpdate = [&](std::optional<double>) { ++forwarded; };
  state().callbacks.positionDragEnd = [&](std::optional<double>) { ++forwarded; };

  // 10 px and lift: neither a scrub nor a forwarded drag.
  stripDragStart(state(), QPointF());
  stripDragUpdate(state(), QPointF(10, 0), 400);
  stripDragEnd(state(), QPointF(0, 0), 400);
  EXPECT_EQ(forwarded, 0);
  EXPECT_FALSE(context().pendingPlanningTime());

  // 9 right and 8 down (just over 12 px): a time scrub.
  stripDragStart(state(), QPointF());
  // The movement adds up over the updates. (6, 5) is about 7.8 px and leaves the drag undecided;
  // with (3, 3) more it is (9, 8), about 12.04 px, and more sideways than down.
  stripDragUpdate(state(), QPointF(6, 5), 400);
  EXPECT_FALSE(state().stripDragMode);
  stripDragUpdate(state(), QPointF(3, 3), 400);
  EXPECT_EQ(state().stripDragMode, StripDragMode::timeScrub);
  stripDragEnd(state(), QPointF(0, 0), 400);
  EXPECT_EQ(forwarded, 0);

  // Mostly down: forwarded to the host's slider drag.
  stripDragStart(state(), QPointF());
  stripDragUpdate(state(), QPointF(2, 14), 400);
  EXPECT_EQ(state().stripDragMode, StripDragMode::vertical);
  EXPECT_FALSE(map::timeSliderDragging().value());
  // The update that decides the drag calls the host's start and its first update together, since
  // the host has heard nothing before.
  EXPECT_EQ(forwarded, 2);
  stripDragEnd(state(), QPointF(0, 300), 400);
  EXPECT_EQ(forwarded, 3);
}

TEST_F(TimeStripOperationsTest, CalendarDragsStepWholeDaysAtHalfACell) {
  slider_.setSliderModeValue(SliderMode::day);
  // No view lays out cells in this test, so their width is set by hand.
  panelStripData(state()).cellWidth = 40;
  stripDragStart(state(), QPointF());
  stripDragUpdate(state(), QPointF(-19, 0), 400);
  EXPECT_FALSE(context().pendingPlanningTime());
  // 19 px left over 40 px cells is 19 / 40 = 0.475 of a cell, just short of the half that makes a
  // step. The offset is positive for a drag to the left.
  EXPECT_NEAR(state().coarseOffset, 0.475, 1e-9);
  stripDragEnd(state(), QPointF(0, 0), 400);
  // Lifting the finger before half a cell lets the cells fall back without a step.
  EXPECT_EQ(state().coarseOffset, 0);

  stripDragStart(state(), QPointF());
  stripDragUpdate(state(), QPointF(-21, 0), 400);
  EXPECT_EQ(pending(), DateTime::local(2024, 2, 1, 10));
  // 21 / 40 = 0.525 passes half a cell, so the date moves on by one day and the offset by one
  // cell: 0.525 - 1 = -0.475. The cells therefore do not jump under the finger.
  EXPECT_NEAR(state().coarseOffset, -0.475, 1e-9);
  stripDragEnd(state(), QPointF(0, 0), 400);
}

TEST_F(TimeStripOperationsTest, TapsAtTheEndsAreIgnoredAndTheMiddleMakesTheModeFiner) {
  stripTap(state(), 44, 400);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::hour);
  // The middle of the strip goes one mode finer, and the tap at 100 px further down goes one mode
  // coarser.
  stripTap(state(), 200, 400);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::minute);
  stripTap(state(), 100, 400);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::hour);
  // A tap that belongs to a touch with several fingers must not change the mode.
  state().multiTouch = true;
  stripTap(state(), 100, 400);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::hour);
}

TEST_F(TimeStripOperationsTest, APinchChangesTheModeOnceAndOnlyWhenHorizontal) {
  state().pointerDown(1, QPointF(100, 50));
  state().pointerDown(2, QPointF(300, 52));
  // The fingers are 200 px apart across and 2 px down, so the pinch counts as horizontal; the
  // second pair below is the other way round.
  ASSERT_TRUE(state().horizontalPinch);
  // The scale grows over four updates, but the mode goes one step from hour to minute. A step per
  // update past the threshold would end at second.
  for (const double scale : {1.1, 1.2, 1.35, 1.5}) stripPinchUpdate(state(), 2, scale);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::minute);
  EXPECT_TRUE(state().multiTouch);
  state().pointerUp(1);
  state().pointerUp(2);

  state().pointerDown(1, QPointF(200, 20));
  state().pointerDown(2, QPointF(202, 220));
  EXPECT_FALSE(state().horizontalPinch);
  // This scale is as large as the last one above, so the direction of the pinch alone keeps the
  // mode.
  stripPinchUpdate(state(), 2, 1.5);
  EXPECT_EQ(slider_.sliderMode(), SliderMode::minute);
  state().pointerUp(1);
  state().pointerUp(2);
}

TEST_F(TimeStripOperationsTest, TheSecondModeSpansATenthWithFractionDigits) {
  EXPECT_EQ(stripWindowForMode(SliderMode::second), Duration::seconds(12));
  common::setEphemerisSetting("fractionDigits", 1);
  // One fraction digit narrows the window to a tenth, 12 s to 1.2 s, and the labels then stand 0.2
  // s apart.
  EXPECT_EQ(stripWindowForMode(SliderMode::second), Duration::milliseconds(1200));
  EXPECT_EQ(stripTickPlan(SliderMode::second).step, StripLabelStep::fifthsOfSecond);
  EXPECT_EQ(stripWindowForMode(SliderMode::day), Duration::days(7));
  EXPECT_EQ(stripWindowForMode(SliderMode::minute), Duration::minutes(12));
}

TEST_F(TimeStripOperationsTest, AFlingDeceleratesOverAboutPointThreeSecondsOfVelocity) {
  // The manual clock must exist before the fling starts, so that the animation runs on it and
  // settle() can take it to its end without waiting.
  platform::ui::ManualAnimationClock clock;
  startStripFling(state(), -400, 400);
  ASSERT_TRUE(state().flingAnimation);
  clock.settle();
  EXPECT_FALSE(state().flingAnimation->isAnimating());
  // -400 px/s × 0.3 s = 120 px left on 400 px of 12 h: about 3.6 h later.
  const Duration moved = pending().difference(DateTime::local(2024, 1, 31, 10));
  // 3.6 h is 216 minutes. The 8 minutes of tolerance are about 4.4 px, room for where the
  // deceleration comes to rest.
  EXPECT_NEAR(static_cast<double>(moved.inMinutes()), 216, 8);

  // In a calendar mode the cells come to rest when the fling ends.
  context().schedulePlanningTime(std::nullopt);
  slider_.setSliderModeValue(SliderMode::day);
  panelStripData(state()).cellWidth = 40;
  startStripFling(state(), 500, 400);
  clock.settle();
  // 150 / 40 = 3.75 cells end between two days. The fourth step is made at half a cell, and the
  // remaining quarter must be gone once the fling has ended.
  EXPECT_EQ(state().coarseOffset, 0);
  // 500 px/s × 0.3 s = 150 px right over 40 px cells: about 4 days back.
  EXPECT_EQ(pending(), DateTime::local(2024, 1, 27, 10));
}

}  // namespace
}  // namespace orvane::home
