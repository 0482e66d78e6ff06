/*
 * Runs interval shooting against a virtual camera, with time moved by hand. Starting a run takes a
 * capture lease from the connection manager, the controller then shoots frames as the clock
 * advances, and the lease goes back when the run finishes, is stopped or loses its camera. A frame
 * shot through the manager needs that lease. The tests follow the controller's phase, the
 * manager's lease and the camera's own frame count.
 */
#include "camera/capture/manual_interval.h"

#include <gtest/gtest.h>

#include "camera/camera_error.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "common/state/hardware_lease_registry.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;

// The manager with the virtual camera, all on one clock the test moves.
struct Rig {
  // Members are destroyed in reverse order, so the clock and the hardware registry, which the
  // manager and the controller are given by pointer, have to be declared before them.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<CaptureRunController> controller = createCaptureRunController(manager, &clock);
  std::shared_ptr<VirtualCamera> camera;

  // The controller is disposed first so that no run goes on while the clock moves. The minute lets
  // pending waits end, and the cameras are disconnected while the clock and the manager still
  // exist.
  ~Rig() {
    disposeCaptureRunController(*controller);
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }
  void connect() {
    camera = std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock);
    // A lambda cannot capture a member by name, so a local copy of the shared pointer goes into
    // the factory.
    auto driver = camera;
    runTask(manager.connectWithDriver([driver] { return driver; }, CameraLink::usb));
    ASSERT_EQ(manager.linkState(), CameraLinkState::connected);
  }
};

// Turns an exception into its text, so a refusal and its reason are checked in one comparison. It
// sees only what is thrown during the call itself.
std::string refusalOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "accepted";
}

TEST(ManualInterval, RunsOnTheVirtualCameraUnderItsLease) {
  Rig rig;
  EXPECT_EQ(refusalOf([&] { startManualInterval(rig.manager, rig.controller, {.frameCount = 3}); }),
            "not connected");
  rig.connect();
  startManualInterval(rig.manager, rig.controller, {.gapSeconds = 1, .frameCount = 3});
  ASSERT_TRUE(rig.manager.captureRunLease());
  EXPECT_TRUE(rig.manager.captureRunLease()->active());
  // Only a Sony body that saves to its card is followed by its own count.
  EXPECT_EQ(rig.controller->captureCountAtStart, std::nullopt);
  // At most 40 steps of 200 ms, 8 s in all: a run that never finishes fails the next check instead
  // of looping for ever.
  for (int i = 0; i < 40 && rig.controller->phase != IntervalShootPhase::finished; ++i) rig.clock.advance(200ms);
  EXPECT_EQ(rig.controller->phase, IntervalShootPhase::finished);
  EXPECT_EQ(rig.camera->framesExposed(), 3);
  EXPECT_EQ(rig.controller->framesDone, 3);
  EXPECT_FALSE(rig.manager.captureRunLease());  // given back at the end
}

TEST(ManualInterval, ARestartStopsTheRunningOneAndAFailedStartGivesTheLeaseBack) {
  Rig rig;
  rig.connect();
  // With a start delay of 30 s and a clock that is not moved, the run is still waiting when the
  // second start comes.
  startManualInterval(rig.manager, rig.controller, {.startDelaySeconds = 30, .frameCount = 0});
  // Holding the pointer keeps the first lease readable after the manager has replaced it.
  const std::shared_ptr<CameraLease> first = rig.manager.captureRunLease();
  startManualInterval(rig.manager, rig.controller, {.startDelaySeconds = 30, .frameCount = 0});
  EXPECT_FALSE(first->active());
  ASSERT_TRUE(rig.manager.captureRunLease());
  EXPECT_NE(rig.manager.captureRunLease(), first);

  // Another owner holds the camera: nothing starts and no lease stays behind.
  stopCaptureRun(*rig.controller);
  const auto other = rig.manager.acquireCaptureLease(rig.manager.driver(), "focus_run");
  EXPECT_EQ(refusalOf([&] { startManualInterval(rig.manager, rig.controller, {.frameCount = 0}); }),
            "camera_lease_unavailable");
  EXPECT_EQ(rig.controller->phase, IntervalShootPhase::idle);
  CameraLeaseTable::releaseCameraLease(other);
}

TEST(ManualInterval, AFrameWithoutTheLeaseFailsAsExpired) {
  Rig rig;
  rig.connect();
  // No run was started, so the manager has no capture lease. The frame is refused before the
  // camera exposes anything.
  EXPECT_EQ(refusalOf([&] { runTask(shootForCaptureRun(rig.manager, rig.clock, {})); }), "camera_lease_expired");
  EXPECT_EQ(rig.camera->framesExposed(), 0);
}

// One frame; `done` is set once it answered. (Parameters, not lambda
// captures: the coroutine outlives the statement that starts it.)
QCoro::Task<> shootAndMark(Rig& rig, CaptureSchedule schedule, bool* done) {
  co_await shootForCaptureRun(rig.manager, rig.clock, schedule);
  *done = true;
}

TEST(ManualInterval, BackToBackFramesOfAnUncountedCameraWaitAMomentAfterThePress) {
  Rig rig;
  rig.connect();
  // The lease is set by hand in place of a running controller, because without it the frame would
  // be refused.
  rig.manager.setCaptureRunLease(rig.manager.acquireCaptureLease(rig.manager.driver(), "manual_interval"));
  bool done = false;
  auto shot = shootAndMark(rig, {.gapSeconds = 0, .exposureSeconds = 1}, &done);
  rig.clock.advance(1000ms);  // the press
  EXPECT_EQ(rig.camera->framesExposed(), 1);
  EXPECT_FALSE(done);
  rig.clock.advance(299ms);  // 0.3 s after it
  EXPECT_FALSE(done);
  // This reaches 1301 ms: 1000 ms for the exposure and just over the 300 ms wait after it. At 1299
  // ms the frame was still open.
  rig.clock.advance(2ms);
  EXPECT_TRUE(done);
  // The task has already ended; running it to its end here would also bring out an exception it
  // had stored.
  runTask(std::move(shot));
}

TEST(ManualInterval, DisconnectingStopsTheRun) {
  Rig rig;
  rig.connect();
  startManualInterval(rig.manager, rig.controller, {.startDelaySeconds = 30, .frameCount = 0});
  runTask(rig.manager.disconnectCameraSession());
  EXPECT_EQ(rig.controller->phase, IntervalShootPhase::idle);
  EXPECT_FALSE(rig.manager.captureRunLease());
}

}  // namespace
}  // namespace orvane::camera
