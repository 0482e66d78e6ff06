/*
 * Turns the shutter button's gestures into camera commands and keeps the state the button draws. A
 * hold is known by its start time in pressStart_: whichever comes last, the camera's confirmation
 * or the finger's lift, leads to releaseAfterHold, which latches the exposure or closes the
 * shutter. Drags only set armed flags until onDragEnd acts on them. The coroutines run detached,
 * so they copy alive_ and check it after an await before they touch members again.
 */
#include "camera/remote/camera_control_bar_state.h"

#include <exception>
#include <utility>

#include "camera/capture/capture_run_controller.h"
#include "camera/remote/camera_remote_page_state.h"
#include "platform/core/async.h"

namespace orvane::camera {

namespace {

using std::chrono::microseconds;

constexpr platform::ui::Motion kPressMotion{std::chrono::milliseconds(120), platform::ui::curves::easeOut};

}  // namespace

CameraControlBarState::CameraControlBarState(CameraRemotePageState& page, std::function<void()> refresh)
    : page_(page), refresh_(std::move(refresh)), pressAnimation_(kPressMotion) {}

// The flag is shared with the copies in suspended coroutines, so clearing it tells them this
// object is gone.
CameraControlBarState::~CameraControlBarState() {
  *alive_ = false;
  disposeShutterButton();
}

void CameraControlBarState::initShutterButton() {
  if (timedExposureRunning()) startTick();
}

void CameraControlBarState::disposeShutterButton() {
  // From here on the gesture handlers return at once and startTick makes no further timer.
  disposed_ = true;
  tickTimer_.reset();
  pressAnimation_.stop();
}

void CameraControlBarState::setIntervalPanel(bool open, std::function<void()> closePanels) {
  intervalPanelOpen_ = open;
  closePanels_ = std::move(closePanels);
}

bool CameraControlBarState::timedExposureRunning() const { return page_.manager().latchedHoldStart().has_value(); }

std::optional<base::DateTime> CameraControlBarState::exposureStart() const {
  // The latched start goes first, so a new press during a latched exposure does not restart the
  // counted time.
  const std::optional<std::int64_t> start =
      page_.manager().latchedHoldStart() ? page_.manager().latchedHoldStart() : pressStart_;
  if (!start) return std::nullopt;
  return base::DateTime::fromMicrosecondsSinceEpoch(*start, true);
}

base::DateTime CameraControlBarState::now() const {
  return base::DateTime::fromMicrosecondsSinceEpoch(page_.clock().nowMicros(), true);
}

void CameraControlBarState::onShutterTap() {
  if (disposed_) return;
  if (!timedExposureRunning()) {
    platform::runDetached(page_.pressShutter());
    return;
  }
  // A tap ends the latched exposure instead of firing another frame.
  platform::runDetached(releaseShutter());
}

void CameraControlBarState::onShutterHoldStart() {
  if (disposed_) return;
  const std::int64_t press = page_.clock().nowMicros();
  pressStart_ = press;
  // Marks of an earlier press are cleared here, so its lift cannot be taken for this one's.
  held_ = false;
  liftedEarly_ = false;
  liftedAt_.reset();
  startTick();
  if (refresh_) refresh_();
  platform::runDetached(startShutterHold(press));
}

void CameraControlBarState::onShutterHoldEnd() {
  if (disposed_ || !pressStart_) return;
  // The lift is timed now and not at the confirmation, so a slow camera does not lengthen the
  // press that decides about latching.
  liftedAt_ = page_.clock().nowMicros();
  if (held_) {
    platform::runDetached(releaseAfterHold(*pressStart_));
    return;
  }
  // The camera has not confirmed the hold yet: its confirmation releases.
  liftedEarly_ = true;
}

QCoro::Task<> CameraControlBarState::startShutterHold(std::int64_t press) {
  const std::shared_ptr<bool> alive = alive_;
  CameraConnectionManager& manager = page_.manager();
  std::exception_ptr failure;
  try {
    co_await manager.holdShutter(true, nullptr);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  if (failure) {
    // A failed press that is no longer current is dropped, because resetPress would wipe the newer
    // gesture's state.
    if (pressStart_ != press) co_return;
    resetPress();
    page_.reportActionFailure(failure);
    co_return;
  }
  // An emptied pressStart_ fails this comparison too, so a press that was reset meanwhile also has
  // its hold released below.
  if (pressStart_ == press) {
    held_ = true;
    if (liftedEarly_) co_await releaseAfterHold(press);
    co_return;
  }
  // A newer gesture began meanwhile: this hold is nobody's.
  try {
    co_await manager.holdShutter(false, nullptr);
  } catch (...) {
    if (*alive) page_.reportActionFailure(std::current_exception());
  }
}

QCoro::Task<> CameraControlBarState::releaseAfterHold(std::int64_t press) {
  if (pressStart_ != press) co_return;
  const std::int64_t liftedAt = liftedAt_.value_or(page_.clock().nowMicros());
  // Compared in microseconds: a press at 1,000,000 lifted at 3,000,000 lasts exactly 2000 ms and
  // latches, while a lift at 2,999,999 closes the shutter. An exposure that is already latched is
  // not latched anew.
  if (!timedExposureRunning() && microseconds(liftedAt - press) >= kShutterLatchAfter) {
    // Long enough: the shutter stays open until the next tap.
    page_.manager().startBulbHold(press);
    // Cleared by hand and not through resetPress, which would also drop the tick if the manager
    // showed no latched exposure; the tick is needed to keep the elapsed time moving.
    pressStart_.reset();
    liftedAt_.reset();
    held_ = false;
    liftedEarly_ = false;
    if (refresh_) refresh_();
    co_return;
  }
  // Reset before the await, so the button reacts to the lift at once and a press that begins
  // during the release keeps its state.
  resetPress();
  const std::shared_ptr<bool> alive = alive_;
  try {
    co_await page_.manager().holdShutter(false, nullptr);
  } catch (...) {
    if (*alive) page_.reportActionFailure(std::current_exception());
  }
}

QCoro::Task<> CameraControlBarState::releaseShutter() {
  const std::shared_ptr<bool> alive = alive_;
  std::exception_ptr failure;
  try {
    co_await page_.manager().endBulbHold();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  // Done after a failure as well; resetPress keeps the tick if the manager still reports a latched
  // exposure.
  resetPress();
  if (failure) page_.reportActionFailure(failure);
}

void CameraControlBarState::onDragStart() {
  if (disposed_) return;
  intervalArmed_ = false;
  movieArmed_ = false;
  pressAnimation_.forward();
}

void CameraControlBarState::onDragUpdate(double offset) {
  if (disposed_) return;
  // Worked out afresh on each update, so moving back disarms: -30 arms the interval, 30 the movie,
  // and -29.9 neither.
  const bool interval = offset <= -kShutterArmDistance;
  const bool movie = offset >= kShutterArmDistance;
  if (interval == intervalArmed_ && movie == movieArmed_) return;
  intervalArmed_ = interval;
  movieArmed_ = movie;
  if (refresh_) refresh_();
}

void CameraControlBarState::onDragEnd() {
  if (disposed_) return;
  pressAnimation_.reverse();
  const bool interval = std::exchange(intervalArmed_, false);
  const bool movie = std::exchange(movieArmed_, false);
  if (interval) toggleIntervalRun();
  if (movie) {
    // The lambda copies this pointer, since it may run after the local has gone out of scope.
    CameraConnectionManager* manager = &page_.manager();
    platform::runDetached(page_.runCameraAction([manager] { return manager->toggleMovieRecording(); }));
  }
  if ((interval || movie) && refresh_) refresh_();
}

void CameraControlBarState::toggleIntervalRun() {
  const std::shared_ptr<CaptureRunController>& run = page_.captureRuns();
  if (!run) return;
  if (captureRunActive(*run)) {
    stopCaptureRun(*run);
    return;
  }
  bool started = false;
  try {
    started = page_.startIntervalShooting();
  } catch (...) {
    // A gesture has no caller to hand the failure to: it is shown.
    page_.reportActionFailure(std::current_exception());
  }
  if (started && intervalPanelOpen_ && closePanels_) closePanels_();
}

void CameraControlBarState::resetPress() {
  pressStart_.reset();
  liftedAt_.reset();
  held_ = false;
  liftedEarly_ = false;
  if (!timedExposureRunning()) tickTimer_.reset();
  if (refresh_) refresh_();
}

void CameraControlBarState::startTick() {
  // A running timer is kept, so repeated calls still give a single tick.
  if (tickTimer_ || disposed_) return;
  tickTimer_ = page_.clock().start(kShutterTick, true, [this] {
    if (refresh_) refresh_();
  });
}

}  // namespace orvane::camera
