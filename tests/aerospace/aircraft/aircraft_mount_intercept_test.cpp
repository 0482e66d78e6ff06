/*
 * Checks how a running aircraft intercept is shut down, using recorded steps in place of a real
 * mount. The fixture builds an intercept whose feed and mount subscriptions are closing steps, and
 * each test that fills the mount port puts further steps there; all of them append their names to
 * one shared list. Running stopAircraftIntercept to its end then shows in that list which parts
 * were stopped and in what order. The tests cover the normal stop, a go-to stop that throws, and
 * an intercept that is already disposed.
 */
#include "aerospace/aircraft/aircraft_mount_intercept.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "aerospace/aircraft/ports.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using State = AirplaneMountTrackingState;

class AircraftMountInterceptTest : public ::testing::Test {
 protected:
  // A step that records itself and fails when asked.
  std::function<QCoro::Task<>()> step(std::string name, bool fails = false) {
    // The captures live in the closure and not in the coroutine frame, so the std::function
    // holding a step must outlive the task it returns. The name is recorded before the throw, so a
    // failing step still appears in the list.
    return [this, name, fails]() -> QCoro::Task<> {
      steps.push_back(name);
      if (fails) throw std::runtime_error(name + " refused");
      co_return;
    };
  }

  // A running intercept with every part of its run in place.
  std::shared_ptr<AircraftMountIntercept> running() {
    auto intercept = std::make_shared<AircraftMountIntercept>();
    intercept->state = State::tracking;
    intercept->tickTimer = std::make_unique<QTimer>();
    intercept->tickTimer->start(1000);
    // The subscriptions are represented by the functions that end them, so calling one is what the
    // list records as closing it.
    intercept->aircraftSubscription = step("aircraft feed");
    intercept->mountSubscription = step("mount status");
    intercept->targetId = "3c6444";
    intercept->interceptTimeMs = 1'700'000'000'000;
    intercept->progress = 0.4;
    intercept->fixCount = 7;
    return intercept;
  }

  std::vector<std::string> steps;
};

TEST_F(AircraftMountInterceptTest, StopsEveryPartOfTheRunInOrderAndEndsIdle) {
  orvane::testing::ScopedPortFill<AircraftInterceptMountPort> mount{
      aircraftInterceptMountPort, [this](AircraftInterceptMountPort& port) {
        port.stopGoTo = step("go to");
        port.stopMountMotion = step("motion");
      }};
  auto intercept = running();
  int notifications = 0;
  auto handle = intercept->addListener([&] { ++notifications; });
  orvane::testing::runTask(stopAircraftIntercept(*intercept));
  // The mount's motion is stopped last, after the go-to and both subscriptions have ended. The
  // vector comparison fails on a changed order as well as on a missing or repeated step.
  EXPECT_EQ(steps, (std::vector<std::string>{"go to", "aircraft feed", "mount status", "motion"}));
  EXPECT_EQ(intercept->generation, 1);
  EXPECT_FALSE(intercept->tickTimer);
  EXPECT_FALSE(intercept->aircraftSubscription);
  EXPECT_FALSE(intercept->mountSubscription);
  EXPECT_EQ(intercept->state, State::idle);
  EXPECT_FALSE(intercept->targetId);
  EXPECT_FALSE(intercept->interceptTimeMs);
  EXPECT_FALSE(intercept->progress);
  EXPECT_EQ(intercept->fixCount, 0);
  // The notification may arrive after the stop task has finished, so the event loop runs until it
  // comes, for at most 30 seconds.
  orvane::testing::runLoopUntil([&] { return notifications > 0; }, std::chrono::seconds(30));
  EXPECT_EQ(notifications, 1);
}

TEST_F(AircraftMountInterceptTest, AFailedGoToStopStillStopsTheMountAndLogs) {
  orvane::testing::ScopedPortFill<AircraftInterceptMountPort> mount{
      aircraftInterceptMountPort, [this](AircraftInterceptMountPort& port) {
        port.stopGoTo = step("go to", true);
        port.stopMountMotion = step("motion");
      }};
  orvane::testing::LogCapture log;
  auto intercept = running();
  orvane::testing::runTask(stopAircraftIntercept(*intercept));
  // The exception from the go-to step must not end the shutdown: the motion stop still has to be
  // the last step, and the state still has to become idle.
  EXPECT_EQ(steps.back(), "motion");
  EXPECT_EQ(intercept->state, State::idle);
  // The logged line ends with the text of the exception, which step builds as the name plus "
  // refused".
  EXPECT_TRUE(log.contains("mount[goto]: stop failed go to refused"));
}

TEST_F(AircraftMountInterceptTest, ADisposedInterceptIsStoppedSilently) {
  auto intercept = running();
  intercept->disposed = true;
  int notifications = 0;
  auto handle = intercept->addListener([&] { ++notifications; });
  orvane::testing::runTask(stopAircraftIntercept(*intercept));
  EXPECT_EQ(intercept->state, State::idle);
  // The condition is never true, so the loop runs for the full 50 ms and gives a late notification
  // the chance to show up before the count is checked.
  orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(notifications, 0);
}

}  // namespace
}  // namespace orvane::aerospace
