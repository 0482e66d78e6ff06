/*
 * Checks the state behind the folding date-time panel: how far it is open, how far its slider row
 * is hidden, and which time unit the slider moves. Steps run from 0, fully open, to 4, collapsed;
 * positions run from 0, slider row shown, to 1, hidden. Setters clamp their value and report
 * changes through the microtask queue, so the tests drain that queue before they count
 * notifications. Remembered steps live in static storage and in the preferences.
 */
#include "home/date_time/time_slider_state.h"

#include <gtest/gtest.h>

#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

class TimeSliderStateTest : public ::testing::Test {
 protected:
  // The handle is stored so that the listener stays registered for the whole test.
  TimeSliderStateTest() { listening = state.addListener([this] { ++notifications; }); }

  TimeSliderState state;
  int notifications = 0;
  platform::ListenerHandle listening;
};

TEST_F(TimeSliderStateTest, StartsCollapsedAndClampsEveryValue) {
  EXPECT_EQ(state.scaleStep(), 4);
  EXPECT_EQ(state.sliderPosition(), 0);
  // Clamped back to 4, the value it already has. The two real changes that follow are reported
  // together as one notification.
  state.setTimeScaleStep(5);
  EXPECT_EQ(state.scaleStep(), 4);
  state.setTimeScaleStep(-1);
  EXPECT_EQ(state.scaleStep(), 0);
  state.setTimeSliderPosition(1.4);
  EXPECT_EQ(state.sliderPosition(), 1);
  platform::drainMicrotasks();
  EXPECT_EQ(notifications, 1) << "coalesced";
  state.setTimeScaleStep(0);
  platform::drainMicrotasks();
  EXPECT_EQ(notifications, 1) << "the same value again";
}

TEST_F(TimeSliderStateTest, TheHandleTapOpensStepByStepThenShowsTheSliderRowThenCollapses) {
  state.setStepProfile({.stops = {0, 2, 3, 4}});
  state.setTimeScaleStep(2);
  // The profile has no stop at 1, so one tap goes from 2 straight to 0.
  state.stepDownOnTap();
  EXPECT_EQ(state.scaleStep(), 0);
  state.setTimeSliderPosition(1);
  state.stepDownOnTap();
  EXPECT_EQ(state.sliderPosition(), 0) << "fully open: the slider row comes back";
  EXPECT_EQ(state.scaleStep(), 0);
  state.stepDownOnTap();
  EXPECT_EQ(state.scaleStep(), 4) << "then the panel collapses";
}

TEST_F(TimeSliderStateTest, SteppingDownOnTheDefaultStopsKeepsAMillionthOfTolerance) {
  struct Case {
    double step;
    double position;
    double expectedStep;
    double expectedPosition;
  };
  const Case cases[] = {
      {3, 0, 2, 0},            // one stop down
      {2.0000005, 0, 1, 0},    // within 1e-6 of the stop 2: counts as 2
      {0, 0.5, 0, 0},          // at the smallest stop the slider row comes back first
      {0, 0.0005, 4, 0.0005},  // a position of at most 0.001 counts as shown: collapse
      {0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    // Both values are set afresh for each case, because a tap leaves them changed.
    state.setTimeScaleStep(c.step);
    state.setTimeSliderPosition(c.position);
    state.stepDownOnTap();
    EXPECT_DOUBLE_EQ(state.scaleStep(), c.expectedStep) << c.step << " " << c.position;
    EXPECT_DOUBLE_EQ(state.sliderPosition(), c.expectedPosition) << c.step << " " << c.position;
  }
}

TEST_F(TimeSliderStateTest, ASettledStepIsRememberedUnderTheProfilesKey) {
  state.setStepProfile({.stops = {3, 4}, .continuousRange = common::ScaleStepRange{}, .preferenceKey = "rest_key"});
  // 2.6 lies below the smallest stop, 3, and settles there. The result is returned, becomes the
  // current step and is written to the preferences.
  EXPECT_EQ(state.settleScaleStep(2.6, 0), 3);
  EXPECT_EQ(state.scaleStep(), 3);
  EXPECT_EQ(platform::Preferences::instance().getDouble("rest_key"), 3);
  state.setStepProfile({.stops = {0, 2, 4}});
  // Step 3 is equally far from 2 and 4; the tie goes to 2, the more open stop.
  EXPECT_EQ(state.scaleStep(), 2) << "a step off the new profile's stops moves to the nearest";
}

TEST_F(TimeSliderStateTest, TheSliderModeStartsAtHoursAndNotifiesOnlyOnAChange) {
  EXPECT_EQ(state.sliderMode(), SliderMode::hour);
  state.setSliderModeValue(SliderMode::day);
  platform::drainMicrotasks();
  EXPECT_EQ(notifications, 1);
  state.setSliderModeValue(SliderMode::day);
  platform::drainMicrotasks();
  EXPECT_EQ(notifications, 1);
  EXPECT_TRUE(isCalendarMode(state.sliderMode()));
  EXPECT_FALSE(isCalendarMode(SliderMode::second));
}

TEST_F(TimeSliderStateTest, PersistedStepsAreKeptInMemoryAndInThePreferences) {
  EXPECT_EQ(TimeSliderState::storedStepFor(std::nullopt), std::nullopt);
  EXPECT_EQ(TimeSliderState::storedStepFor("never_stored"), std::nullopt);
  TimeSliderState::persistStep("rest_step", 6);
  EXPECT_EQ(TimeSliderState::storedStepFor("rest_step"), 4) << "clamped";
  EXPECT_EQ(platform::Preferences::instance().getDouble("rest_step"), 4);
  TimeSliderState::persistStep(std::nullopt, 1);
  // Without a key nothing is stored, not even under an empty one.
  EXPECT_FALSE(TimeSliderState::storedSteps().contains(""));
  state.setStepProfile({.stops = {0, 2, 4}, .preferenceKey = "tap_key"});
  state.setTimeScaleStep(2);
  state.stepDownOnTap();
  EXPECT_EQ(TimeSliderState::storedStepFor("tap_key"), 0) << "a tap remembers where it left the panel";
}

TEST_F(TimeSliderStateTest, DraggingBeyondFullyOpenBringsTheSliderRowBack) {
  // Stays 0.25 for all four cases: the function returns a position and does not store it. Only a
  // negative overflow with no tools page open counts, so 0.25 - 0.5 is clamped to 0 and the others
  // give 0.25 back.
  state.setTimeSliderPosition(0.25);
  struct Case {
    bool toolsPageOpen;
    double overflow;
    double position;
  };
  for (const Case& c : {Case{false, -0.5, 0}, Case{false, 0.5, 0.25}, Case{false, 0, 0.25}, Case{true, -0.5, 0.25}}) {
    EXPECT_EQ(state.positionWhileOverdragged(c.toolsPageOpen, c.overflow), c.position)
        << c.toolsPageOpen << " " << c.overflow;
  }
  state.setTimeSliderPosition(0.9);
  // The overflow is added to the position as it is: 0.9 - 0.4 = 0.5.
  EXPECT_DOUBLE_EQ(state.positionWhileOverdragged(false, -0.4), 0.5);
}

}  // namespace
}  // namespace orvane::home
