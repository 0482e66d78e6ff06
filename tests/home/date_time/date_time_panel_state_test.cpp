/*
 * Checks the state behind the date and time panel: forwarding drags to the host, tracking
 * pointers, remembering steps around a tools page, and cleaning up. A drag that has started must
 * reach the host with exactly one end, whether that comes from the recogniser, the last lifted
 * pointer or disposal. The end after a lifted pointer is queued as a microtask, so the tests drain
 * the queue before they look at the log. Some flags and settings are shared by the whole process,
 * so tests that touch them also check or restore them.
 */
#include "home/date_time/date_time_panel_state.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "common/context/time_scrubbing_active.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/date_time/page_profile_active.h"
#include "home/date_time/time_slider_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

// What the host heard, in order.
struct HostLog {
  std::vector<std::string> calls;
  // Handle and slider ends both record here, so a second end shows up whichever callback it took.
  std::vector<std::optional<double>> endVelocities;

  // The callbacks hold a pointer to this log, so it must stay in place and outlive the panel state
  // that uses them.
  DatePanelCallbacks callbacks(bool withSliderCallbacks) {
    DatePanelCallbacks result{
        .levelDragStart = [this] { calls.push_back("handle start"); },
        .levelDragUpdate = [this](std::optional<double>) { calls.push_back("handle update"); },
        .levelDragEnd =
            [this](std::optional<double> v) {
              calls.push_back("handle end");
              endVelocities.push_back(v);
            },
        .handleTap = [this] { calls.push_back("tap"); },
    };
    // Left out, the slider callbacks stay empty and the state has to fall back to the handle's.
    if (withSliderCallbacks) {
      result.positionDragStart = [this] { calls.push_back("slider start"); };
      result.positionDragUpdate = [this](std::optional<double>) { calls.push_back("slider update"); };
      result.positionDragEnd = [this](std::optional<double> v) {
        calls.push_back("slider end");
        endVelocities.push_back(v);
      };
    }
    return result;
  }
};

class DateTimePanelStateTest : public ::testing::Test {
 protected:
  // Shared by every panel state of a test through a pointer; as a fixture member it outlives the
  // states made in the test body.
  TimeSliderState slider;
  HostLog host;
};

TEST_F(DateTimePanelStateTest, ForwardedDragsEndOnTheCallbackThatMatchesTheirStart) {
  struct Case {
    const char* name;
    bool sliderCallbacks;
    bool sliderDrag;
    std::vector<std::string> calls;
  };
  for (const Case& c : {
           Case{"handle drag", true, false, {"handle start", "handle update", "handle end"}},
           Case{"slider drag", true, true, {"slider start", "slider update", "slider end"}},
           Case{"slider drag without slider callbacks", false, true, {"handle start", "handle update", "handle end"}},
       }) {
    // Clears the log but keeps its address; the previous round's state is already gone.
    host = {};
    DateTimePanelState state(&slider);
    state.callbacks = host.callbacks(c.sliderCallbacks);
    if (c.sliderDrag) {
      state.sliderDragStart();
      state.sliderDragUpdate(4.0);
      state.sliderDragEnd(120.0);
    } else {
      state.handleDragStart();
      EXPECT_TRUE(state.handlePressed) << c.name;
      state.handleDragUpdate(4.0);
      state.handleDragEnd(120.0);
      EXPECT_FALSE(state.handlePressed) << c.name;
    }
    EXPECT_EQ(host.calls, c.calls) << c.name;
    EXPECT_EQ(host.endVelocities, std::vector<std::optional<double>>{120.0}) << c.name;
    // The drag is over, so this late end must find nothing to forward.
    state.endForwardedDrag(5.0);
    EXPECT_EQ(host.calls.size(), c.calls.size()) << c.name << ": a second end is not forwarded";
  }
}

TEST_F(DateTimePanelStateTest, LiftingTheLastPointerEndsAnUnfinishedDragOnce) {
  DateTimePanelState state(&slider);
  state.callbacks = host.callbacks(true);
  state.pointerDown(1, {10, 10});
  // The pointers are 70 px apart across and 10 px down: more than 48 and mainly horizontal, hence
  // a horizontal pinch.
  state.pointerDown(2, {80, 20});
  EXPECT_TRUE(state.multiTouch);
  EXPECT_TRUE(state.horizontalPinch);
  state.handleDragStart();
  state.pointerUp(1);
  // Runs an end queued by the lifted pointer, if there were one; without the drain the check would
  // pass too easily.
  platform::drainMicrotasks();
  EXPECT_EQ(host.calls, std::vector<std::string>{"handle start"}) << "a pointer is still down";
  state.pointerUp(2);
  // Lifting a pointer that is already up must not queue a second end.
  state.pointerUp(2);
  platform::drainMicrotasks();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"handle start", "handle end"}));
  // No recogniser supplied a speed, so the drag ends at rest.
  EXPECT_EQ(host.endVelocities, std::vector<std::optional<double>>{0.0});
  EXPECT_FALSE(state.handlePressed);
  // A new touch sequence starts with fresh pinch flags.
  state.pointerDown(3, {0, 0});
  EXPECT_FALSE(state.multiTouch);
  state.pointerDown(4, {30, 0});
  EXPECT_FALSE(state.horizontalPinch) << "closer than 48 px";
  state.pointerUp(3);
  state.pointerUp(4);
  state.pointerDown(5, {0, 0});
  // 60 px across would be enough, but 70 px down is more, so the pinch is not horizontal.
  state.pointerDown(6, {60, 70});
  EXPECT_FALSE(state.horizontalPinch) << "further apart vertically";
}

TEST_F(DateTimePanelStateTest, ADragEndedByTheRecogniserIsNotEndedAgainByThePointerUp) {
  DateTimePanelState state(&slider);
  state.callbacks = host.callbacks(true);
  state.pointerDown(1, {0, 0});
  state.handleDragStart();
  state.pointerUp(1);
  // Arrives after the pointer is up but before the queue is drained. The queued end then finds the
  // drag finished, and the host gets the real speed of 300 instead of 0.
  state.handleDragEnd(300.0);
  platform::drainMicrotasks();
  EXPECT_EQ(host.endVelocities, std::vector<std::optional<double>>{300.0});
}

TEST_F(DateTimePanelStateTest, DisposalInTheMiddleOfADragEndsItOnceAndClearsTheScrub) {
  auto state = std::make_unique<DateTimePanelState>(&slider);
  state->callbacks = host.callbacks(true);
  state->handleDragStart();
  state->stripDragMode = StripDragMode::timeScrub;
  common::timeScrubbingActive().setValue(true);
  state->levelBeforePage = 2;
  // Disposal also has to clear the scrubbing flag, which lives outside the state and would
  // otherwise stay set for other users.
  state->dispose();
  EXPECT_FALSE(state->shown());
  EXPECT_FALSE(common::timeScrubbingActive().value());
  EXPECT_EQ(state->levelBeforePage, std::nullopt);
  state.reset();
  // Drained after the state is destroyed, so anything still queued must manage without it.
  // Disposal and destruction together may produce one end.
  platform::drainMicrotasks();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"handle start", "handle end"}));
  EXPECT_EQ(host.endVelocities, std::vector<std::optional<double>>{0.0});
}

TEST_F(DateTimePanelStateTest, ATapShowsTheHandlePressedBriefly) {
  DateTimePanelState state(&slider);
  state.callbacks = host.callbacks(false);
  state.handleTap();
  EXPECT_TRUE(state.handlePressed);
  EXPECT_EQ(host.calls, std::vector<std::string>{"tap"});
  EXPECT_TRUE(state.handlePressTimer.isActive());
  EXPECT_EQ(state.handlePressTimer.interval(), 420);
  // The timer needs a running event loop, which qWaitFor provides. It returns as soon as the
  // handle is released, so the long limit only matters on a slow machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !state.handlePressed; }, 30000));
  const std::int64_t before = state.updates.value();
  state.setHandlePressed(false);
  EXPECT_EQ(state.updates.value(), before) << "no change, no update";
}

TEST_F(DateTimePanelStateTest, AToolsPageWithItsOwnProfileRestoresTheStepBeforeIt) {
  DateTimePanelState state(&slider);
  slider.setTimeScaleStep(3);
  // Step 3 is a stop of this profile, but forceDefault makes the page open at 1.8 all the same.
  slider.setStepProfile({.stops = {3, 4}, .continuousRange = common::ScaleStepRange{}, .defaultStep = 1.8, .forceDefault = true});
  state.onToolPageActiveChanged(true);
  EXPECT_TRUE(pageProfileActive().value());
  EXPECT_EQ(slider.scaleStep(), 1.8);
  slider.setTimeScaleStep(1.2);
  state.onToolPageActiveChanged(true);
  EXPECT_EQ(state.levelBeforePage, 3) << "a second page keeps the first saved step";
  // The profile changes before the page reports itself inactive, so the saved step is fitted to
  // the new stops: 3 lies midway between 2 and 4 and becomes 2.
  slider.setStepProfile({.stops = {0, 2, 4}}, false);
  state.onToolPageActiveChanged(false);
  EXPECT_FALSE(pageProfileActive().value());
  EXPECT_EQ(slider.scaleStep(), 2) << "3 is not a stop of the profile now in force: the nearest, the smaller on a tie";
  EXPECT_EQ(state.levelBeforePage, std::nullopt);
  state.onToolPageActiveChanged(false);
  EXPECT_EQ(slider.scaleStep(), 2) << "nothing saved: the current step stays";
}

TEST_F(DateTimePanelStateTest, APanelThatGoesWithItsToolsPageActiveEndsTheTallMode) {
  auto active = std::make_unique<DateTimePanelState>(&slider);
  slider.setStepProfile({.stops = {0, 2, 4}});
  active->onToolPageActiveChanged(true);
  ASSERT_TRUE(pageProfileActive().value());
  // Creates and destroys a second panel at once. The flag is shared by all panels, so only the one
  // that raised it may lower it.
  std::make_unique<DateTimePanelState>(&slider).reset();
  EXPECT_TRUE(pageProfileActive().value()) << "a panel without an active page leaves another's alone";
  active.reset();
  EXPECT_FALSE(pageProfileActive().value()) << "the next panel starts without a tools page";
}

TEST_F(DateTimePanelStateTest, TheToolsAreaOpensAtTheProfilesOpeningStepAndClosesTheWholePanel) {
  DateTimePanelState state(&slider);
  slider.setStepProfile({.stops = {0, 2, 3, 4}, .defaultStep = 2, .preferenceKey = "tools_rest"});
  // Stored under the profile's own preferenceKey. The stored 0 differs from the default 2, so the
  // result shows that the stored step takes precedence.
  TimeSliderState::persistStep("tools_rest", 0);
  slider.setTimeScaleStep(4);
  state.openToolsPage();
  EXPECT_EQ(slider.scaleStep(), 0) << "the stored step";
  state.closeToolsPage();
  EXPECT_EQ(slider.scaleStep(), 4);
}

TEST_F(DateTimePanelStateTest, APlaceThatMovedClearsTheDayDataAndRaisesThePaintRevision) {
  DateTimePanelState state(&slider);
  state.updatePlace(47.5, 8.5);
  // Read after the first place is set, so that the step from no place to a place is not part of
  // the comparison.
  const int first = state.paintRevision;
  struct Case {
    double latitude, longitude;
    bool cleared;
  };
  // The cases run in order on one state, each starting from the places before it. A shift of
  // 0.0004 degrees keeps the day data, while the moves to 47.502 and then to 8.4 each clear it and
  // raise the revision by one.
  for (const Case& c : {Case{47.5, 8.5, false}, Case{47.5004, 8.5004, false}, Case{47.502, 8.5, true},
                        Case{47.502, 8.4, true}}) {
    const int before = state.paintRevision;
    state.updatePlace(c.latitude, c.longitude);
    EXPECT_EQ(state.paintRevision, before + (c.cleared ? 1 : 0)) << c.latitude << ", " << c.longitude;
  }
  EXPECT_GE(first, 0);
  state.dispose();
  EXPECT_TRUE(state.dayCache.disposed());
}

TEST_F(DateTimePanelStateTest, PanelSettingsAreReadOncePerProcess) {
  platform::Preferences::instance().setString(kLeftSlotPreference, "core");
  platform::Preferences::instance().setBool(kMoonPhaseFacePreference, true);
  DateTimePanelSettings& settings = dateTimePanelSettings();
  // Resets the settings shared by the process, including the loaded flag; otherwise an earlier
  // load would keep the preferences above from being read.
  settings = {};
  DateTimePanelState first(&slider);
  const std::int64_t before = first.updates.value();
  loadPanelSettings(first);
  EXPECT_TRUE(settings.panelSettingsLoaded);
  EXPECT_EQ(settings.leftSlot, "core");
  EXPECT_TRUE(settings.moonFace);
  EXPECT_GT(first.updates.value(), before) << "the shown panel takes the values over";
  // Changed after the first load, so a second read would show up as "sun".
  platform::Preferences::instance().setString(kLeftSlotPreference, "sun");
  DateTimePanelState second(&slider);
  loadPanelSettings(second);
  EXPECT_EQ(settings.leftSlot, "core") << "a later panel starts with the values already loaded";
  // Leaves the settings unloaded for whichever test runs next.
  settings = {};
}

}  // namespace
}  // namespace orvane::home
