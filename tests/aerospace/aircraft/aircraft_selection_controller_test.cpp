#include "aerospace/aircraft/aircraft_selection_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "aerospace/aircraft/ports.h"
#include "platform/core/microtask_queue.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"

namespace orvane::aerospace {
namespace {

using platform::services::AppLifecycle;
using platform::services::AppLifecycleState;
using State = AirplaneMountTrackingState;

class AircraftSelectionControllerTest : public ::testing::Test {
 protected:
  // Moves the application to `state` from resumed, as the window system would.
  static void enter(AppLifecycleState state) {
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    AppLifecycle::instance().report(state);
  }

  int mountStops = 0;
  orvane::testing::ScopedPortFill<AircraftInterceptMountPort> mount{
      aircraftInterceptMountPort, [this](AircraftInterceptMountPort& port) {
        port.stopMountMotion = [this]() -> QCoro::Task<> {
          ++mountStops;
          co_return;
        };
      }};
};

TEST_F(AircraftSelectionControllerTest, ActiveOnlyFromPositioningToLocked) {
  AircraftSelectionController controller;
  EXPECT_FALSE(controller.interceptActive()) << "no intercept";
  controller.intercept = std::make_shared<AircraftMountIntercept>();
  for (const auto& [state, active] :
       {std::pair{State::idle, false}, std::pair{State::positioning, true}, std::pair{State::waiting, true},
        std::pair{State::searching, true}, std::pair{State::tracking, true}, std::pair{State::locked, true},
        std::pair{State::done, false}, std::pair{State::failed, false}}) {
    controller.intercept->state = state;
    EXPECT_EQ(controller.interceptActive(), active) << static_cast<int>(state);
  }
}

TEST_F(AircraftSelectionControllerTest, OnlyPausedAndHiddenStopARunningIntercept) {
  AircraftSelectionController controller;
  for (const auto& [lifecycle, stops] :
       {std::pair{AppLifecycleState::inactive, false}, std::pair{AppLifecycleState::detached, false},
        std::pair{AppLifecycleState::paused, true}, std::pair{AppLifecycleState::hidden, true}}) {
    for (State running : {State::positioning, State::locked}) {
      auto intercept = std::make_shared<AircraftMountIntercept>();
      intercept->state = running;
      controller.intercept = intercept;
      mountStops = 0;
      enter(lifecycle);
      platform::drainMicrotasks();
      EXPECT_EQ(intercept->state, stops ? State::idle : running) << static_cast<int>(lifecycle);
      EXPECT_EQ(mountStops, stops ? 1 : 0) << static_cast<int>(lifecycle);
    }
  }
}

TEST_F(AircraftSelectionControllerTest, APauseWithoutARunningInterceptDoesNothing) {
  AircraftSelectionController controller;
  enter(AppLifecycleState::paused);
  for (State ended : {State::done, State::failed, State::idle}) {
    auto intercept = std::make_shared<AircraftMountIntercept>();
    intercept->state = ended;
    controller.intercept = intercept;
    enter(AppLifecycleState::paused);
    EXPECT_EQ(intercept->state, ended);
    EXPECT_EQ(intercept->generation, 0);
  }
  EXPECT_EQ(mountStops, 0);
}

TEST_F(AircraftSelectionControllerTest, AFailedMountStopIsLoggedAndTheInterceptStillEndsIdle) {
  orvane::testing::ScopedPortFill<AircraftInterceptMountPort> failing{
      aircraftInterceptMountPort, [](AircraftInterceptMountPort& port) {
        port.stopMountMotion = []() -> QCoro::Task<> { throw std::runtime_error("mount offline"); };
      }};
  orvane::testing::LogCapture log;
  AircraftSelectionController controller;
  controller.intercept = std::make_shared<AircraftMountIntercept>();
  controller.intercept->state = State::tracking;
  enter(AppLifecycleState::hidden);
  EXPECT_EQ(controller.intercept->state, State::idle);
  EXPECT_TRUE(log.contains("mount[goto]: stop failed mount offline"));
}

}  // namespace
}  // namespace orvane::aerospace
