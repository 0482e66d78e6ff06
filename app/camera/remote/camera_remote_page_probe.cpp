// The camera page's scene-limit probe: its start, the live-frame wait it uses
// between exposure changes, and where its readings go.
#include <exception>
#include <utility>

#include "camera/camera_driver.h"
#include "camera/remote/camera_remote_page_state.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {
namespace {

using FrameBytes = std::optional<std::vector<std::uint8_t>>;

// Runs the exposure probe on the chosen spots and feeds it live frames. After the confirmation,
// runProbe uses waitForLiveFrames as the frame source, and takeLiveFrame completes the stored
// waiter when a picture arrives. One waiter at most is stored, and dropping it completes it
// without a frame, so its wait does not hang. The page may go away during an await, so alive_ is
// copied first and checked afterwards.
QCoro::Task<FrameBytes> noFrame() { co_return std::nullopt; }

}  // namespace

bool CameraRemotePageState::cameraHasLiveView() const {
  const std::shared_ptr<CameraDriver> camera = connectedCamera();
  return camera && camera->liveView() != nullptr;
}

void CameraRemotePageState::setSpotRegion(std::optional<SpotRegion> spots) {
  spotRegion_ = std::move(spots);
  notify();
}

QCoro::Task<> CameraRemotePageState::confirmAndProbe() {
  const std::shared_ptr<bool> alive = alive_;
  const bool confirmed = services_.confirmExposureProbe && co_await services_.confirmExposureProbe();
  if (!*alive || !shown() || !confirmed) co_return;
  // Tested after the confirmation, because the live view, the selection or a running probe may
  // have changed while it was awaited.
  if (!cameraHasLiveView() || probeRunning_ || !spotRegion_) co_return;
  co_await runProbe(*spotRegion_);
}

QCoro::Task<> CameraRemotePageState::runProbe(SpotRegion spots) {
  const std::shared_ptr<bool> alive = alive_;
  probeRunning_ = true;
  notify();
  std::exception_ptr failure;
  try {
    // Both callbacks test the copied flag before they touch the page, as the probe may call them
    // after the page is gone.
    ExposureRangeProbe probe(
        *manager_, [this, alive](int extra) { return *alive ? waitForLiveFrames(extra) : noFrame(); },
        [this, alive] { return !*alive || !shown() || !cameraHasLiveView(); }, true);
    probe.stepping = services_.probeStepping;
    probe.capture = services_.probeCapture;
    const ExposureProbeResult result = co_await probe.run(spots);
    if (*alive && shown() && cameraHasLiveView()) {
      // A reading the probe did not obtain leaves the earlier one in place.
      if (result.highlight) highlightReading_ = result.highlight;
      if (result.shadow) shadowReading_ = result.shadow;
      notify();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // An error from logging is held back until the running flag and the waiter are cleared;
  // otherwise probeRunning_ would stay set and block the next probe.
  std::exception_ptr logFailure;
  if (failure) {
    try {
      platform::logLine("ridizu[spot]: probe failed: " + platform::describeError(failure));
    } catch (...) {
      logFailure = std::current_exception();
    }
  }
  if (*alive) {
    probeRunning_ = false;
    dropLiveFrameWaiter();
    notify();
  }
  if (logFailure) std::rethrow_exception(logFailure);
}

QCoro::Task<FrameBytes> CameraRemotePageState::waitForLiveFrames(int extra) {
  const std::shared_ptr<bool> alive = alive_;
  FrameBytes frame;
  // Returns the last of extra + 1 frames: with extra 2 the first two are passed over and the third
  // is returned, with 0 the next one.
  for (int wait = 0; wait <= extra; ++wait) {
    const LiveFrameWaiter waiter;
    dropLiveFrameWaiter();
    liveFrameWaiter_ = waiter;
    // Made anew in each round, so the limit applies to each frame and not to the whole wait.
    const std::unique_ptr<CameraTimer> limit = services_.clock->start(kLiveFrameWait, false, [waiter] {
      if (!waiter.isCompleted()) waiter.complete(std::nullopt);
    });
    frame = co_await waiter;
    if (!*alive || !shown()) co_return std::nullopt;
    if (!frame) {
      // The timer completes the waiter but leaves it in the member, so it is taken out here.
      liveFrameWaiter_.reset();
      co_return std::nullopt;
    }
    const std::shared_ptr<CameraDriver>& session = manager_->driver();
    if (!session || session->liveView() == nullptr) co_return std::nullopt;
  }
  co_return frame;
}

void CameraRemotePageState::takeLiveFrame(std::vector<std::uint8_t> frame) {
  // Frames that arrive while nobody waits are discarded, not queued.
  if (!liveFrameWaiter_) return;
  // Taken out first: completing resumes the wait, which may store the next waiter.
  const LiveFrameWaiter waiter = *std::exchange(liveFrameWaiter_, std::nullopt);
  if (!waiter.isCompleted()) waiter.complete(std::move(frame));
}

void CameraRemotePageState::dropLiveFrameWaiter() {
  if (!liveFrameWaiter_) return;
  const LiveFrameWaiter waiter = *std::exchange(liveFrameWaiter_, std::nullopt);
  if (!waiter.isCompleted()) waiter.complete(std::nullopt);
}

}  // namespace orvane::camera
