/*
 * Connects the interval run controller to the camera manager and fires the frames of a run.
 * Starting a run takes a capture lease, stores it in the manager as the capture-run lease and then
 * hands the schedule to the controller. For each frame the controller calls back into the trigger,
 * which needs that lease to be active and, when there is no gap, holds the run until the exposure
 * should be over. The controller's release callback gives the lease back.
 */
#include "camera/capture/manual_interval.h"

#include <chrono>
#include <exception>
#include <memory>
#include <vector>

#include "camera/camera_error.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/sony_camera_driver.h"

namespace orvane::camera {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kBackToBackSettle{300};
constexpr milliseconds kCountPoll{10};
// Bounds the polling, so a count that does not rise cannot hold up the run.
constexpr milliseconds kCountWaitLimit{400};
constexpr milliseconds kAfterCountRose{60};

// The shutter time the camera applies itself to a short press.
milliseconds ownShutterTime(const CameraConnectionManager& manager) {
  if (!manager.driver()) return milliseconds(0);
  // Rounded up, so a fraction of a millisecond is not cut from the wait.
  return std::chrono::ceil<milliseconds>(cameraShutterDuration(*manager.driver()));
}

// The completed captures of a Sony body that saves to its card only; none
// for every other camera, whose count the run does not follow.
std::optional<std::int64_t> cameraCaptureCount(const CameraConnectionManager& manager) {
  // The cast of a null driver is null as well, so a missing camera also gives none.
  const auto* sony = dynamic_cast<const SonyCameraDriver*>(manager.driver().get());
  if (sony == nullptr || sony->savesToHostAndCard()) return std::nullopt;
  return sony->captureCount();
}

// A frame of a Sony body that also hands its stills to the computer: the
// press is answered by the still itself.
QCoro::Task<> shootSonyHostStill(CameraConnectionManager& manager, std::shared_ptr<SonyCameraDriver> sony,
                                 milliseconds press, std::shared_ptr<CameraLease> lease) {
  // A catch block cannot contain co_await, so the exception is kept here and the session is
  // disposed of after the block.
  std::exception_ptr failure;
  try {
    if (!co_await sony->prepareSonyStillJpeg()) {
      throw CameraError(CameraErrorKind::state, "sony_host_capture_not_ready");
    }
    co_await manager.shoot(press, lease);
    const std::optional<std::vector<std::uint8_t>> still = co_await sony->awaitSonyStillJpeg();
    if (!still || still->empty()) throw CameraError(CameraErrorKind::state, "sony_host_capture_not_confirmed");
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  // Every failure, also one from the press itself, ends the Sony session before the caller sees
  // the original exception.
  co_await sony->disposeSonySession();
  std::rethrow_exception(failure);
}

}  // namespace

std::shared_ptr<CaptureRunController> createCaptureRunController(CameraConnectionManager& manager,
                                                                 CameraClock* clock) {
  CameraClock& runClock = clock ? *clock : loopCameraClock();
  // The trigger reads the schedule of the run it fires for.
  auto self = std::make_shared<std::weak_ptr<CaptureRunController>>();
  // The trigger needs the controller that is only now being made, so it goes through a holder
  // filled right afterwards. The holder is weak: a shared pointer inside the controller's own
  // callback would keep the controller alive for good.
  auto controller = std::make_shared<CaptureRunController>(
      [&manager] { return cameraCaptureCount(manager); },
      [&manager, &runClock, self](base::Duration) {
        const auto c = self->lock();
        return shootForCaptureRun(manager, runClock, c ? c->schedule : CaptureSchedule{});
      },
      [&manager] { manager.releaseCaptureLease(); }, &runClock);
  *self = controller;
  // Weak, so that the manager's stopper does not extend the controller's life.
  std::weak_ptr<CaptureRunController> weak = controller;
  manager.setCaptureRunStopper([weak] {
    if (auto c = weak.lock()) stopCaptureRun(*c);
  });
  return controller;
}

const std::shared_ptr<CaptureRunController>& captureRunController() {
  static const std::shared_ptr<CaptureRunController> controller =
      createCaptureRunController(CameraConnectionManager::instance());
  return controller;
}

// The schedule is taken by value because the coroutine reads it again after it has been suspended;
// manager and clock are references and must outlive the frame.
QCoro::Task<> shootForCaptureRun(CameraConnectionManager& manager, CameraClock& clock, CaptureSchedule schedule) {
  const std::shared_ptr<CameraLease> lease = manager.captureRunLease();
  if (!lease || !lease->active()) throw CameraError(CameraErrorKind::state, "camera_lease_expired");
  // Read before the press, so that a later rise can be told from earlier captures.
  const std::optional<std::int64_t> before = cameraCaptureCount(manager);
  const milliseconds press(capturePressDuration(schedule).inMilliseconds());
  // This path already waits for the still to arrive, so it skips the settling below.
  if (auto sony = std::dynamic_pointer_cast<SonyCameraDriver>(manager.driver()); sony && sony->savesToHostAndCard()) {
    co_await shootSonyHostStill(manager, std::move(sony), press, lease);
    co_return;
  }
  co_await manager.shoot(press, lease);
  if (schedule.gapSeconds > 0) co_return;

  // Back-to-back frames: the next press must not land in this exposure.
  const milliseconds own = schedule.exposureSeconds == 0 ? ownShutterTime(manager) : milliseconds(0);
  // The camera's own shutter time counts only for exposure 0, as a longer press already spans the
  // exposure. With a 2 s shutter the fixed wait is 300 + 2000 = 2300 ms, and the polling limit is
  // 400 + 2000 = 2400 ms.
  if (!before) {
    co_await clock.wait(kBackToBackSettle + own);
    co_return;
  }
  const std::int64_t limit = clock.nowMicros() + std::chrono::microseconds(kCountWaitLimit + own).count();
  while (clock.nowMicros() < limit) {
    const std::optional<std::int64_t> now = cameraCaptureCount(manager);
    // A count that is missing for a moment just leads to another poll; when the limit passes, the
    // frame ends without an error.
    if (now && *now > *before) {
      co_await clock.wait(kAfterCountRose);
      co_return;
    }
    co_await clock.wait(kCountPoll);
  }
}

void startManualInterval(CameraConnectionManager& manager, const std::shared_ptr<CaptureRunController>& controller,
                         const CaptureSchedule& schedule) {
  if (!manager.driver() || manager.linkState() != CameraLinkState::connected) {
    throw CameraError(CameraErrorKind::state, "not connected");
  }
  const IntervalShootPhase phase = controller->phase;
  if (phase == IntervalShootPhase::waiting || phase == IntervalShootPhase::firing ||
      phase == IntervalShootPhase::gap) {
    // Must come before the new lease is taken, since ending a run releases the manager's capture
    // lease.
    stopCaptureRun(*controller);  // gives its lease back
  }
  // Set before the start, because the trigger refuses to fire without an active capture-run lease.
  manager.setCaptureRunLease(manager.acquireCaptureLease(manager.driver(), "manual_interval"));
  try {
    startCaptureRun(controller, schedule);
  } catch (...) {
    // A failed start leaves no lease behind, neither held nor stored; the caller still gets the
    // exception.
    manager.releaseCaptureLease();
    manager.setCaptureRunLease(nullptr);
    throw;
  }
}

}  // namespace orvane::camera
