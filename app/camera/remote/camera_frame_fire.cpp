// The frame fire sequence of the shoot controller: one frame on a body that
// may still be busy, may not yet show the written shutter and reports the
// end of a frame in its own way. Every wait is bounded and logged.
#include <algorithm>
#include <cmath>
#include <exception>

#include "base/number_text.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/core/bracket_drive_modes.h"
#include "camera/remote/core/camera_code_values.h"
#include "platform/core/log.h"

namespace orvane::camera {
namespace {

// Takes a single frame from the first check to the closing log line. The fire method moves the
// body to single drive and sets the firing flag around fireSteps, which waits for readiness,
// confirms the written shutter, presses, holds, releases and, except on Canon, waits for the frame
// to land. The image count read before the press is the reference for landing, surplus frames and
// the recorded entry. Wait limits derive from slowestShutterConfirmMs and slowestFrameDoneMs, so
// they adapt to the body.
CameraError stateError(const std::string& code) { return CameraError(CameraErrorKind::state, code); }

std::string realText(double value) { return base::shortestDoubleText(value); }

std::string countText(std::optional<std::int64_t> count) { return count ? std::to_string(*count) : "null"; }

// An empty result means the driver offers no host images, which differs from a count of zero;
// waitFrameDone then relies on the busy state.
std::optional<std::int64_t> countOf(const CameraDriver& camera) {
  if (!camera.hostImages()) return std::nullopt;
  return camera.hostImages()->captureCount();
}

// The limit of a frame's end: 4 s before any frame was seen, else four
// times the slowest frame within 1.5 to 8 s.
std::int64_t frameDoneLimitMs(std::int64_t slowestFrameDoneMs) {
  // Examples: slowest 0 gives 4000; 300 gives 1200, below the base, so 1500; 900 gives 3600; 2500
  // gives 10000, capped at 8000.
  const std::int64_t base = slowestFrameDoneMs == 0 ? 4000 : 1500;
  if (4 * slowestFrameDoneMs >= base) return std::min<std::int64_t>(4 * slowestFrameDoneMs, 8000);
  return base;
}

}  // namespace

QCoro::Task<> CameraShootController::fire(common::ExposureSetting frame, std::function<void()> onShutter,
                                          std::function<void()> onExposureEnd) {
  guardCameraUnchanged();
  // Held for the whole coroutine, because the steps below take the driver by reference across
  // their awaits.
  const std::shared_ptr<CameraDriver> camera = manager_.driver();
  if (!camera || !isConnected()) throw stateError("camera not connected");
  co_await ensureSingleDrive(*camera);
  co_await camera->setBetweenFrames(false);
  setShootControllerFiring(true);
  std::exception_ptr failure;
  try {
    co_await fireSteps(*camera, std::move(frame), std::move(onShutter), std::move(onExposureEnd));
  } catch (...) {
    // Kept and rethrown later, so the firing flag is cleared on success and failure alike.
    failure = std::current_exception();
  }
  setShootControllerFiring(false);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> CameraShootController::ensureSingleDrive(CameraDriver& camera) {
  if (!driveWritable) co_return;
  const CameraExposureControl* exposure = camera.exposureControl();
  // The value this run wrote takes precedence over the one the body reports. An unknown drive, a
  // drive that is not a bracket, or a brand without a single value leaves the body as it is.
  const std::optional<std::int64_t> drive = driveSetByRun ? driveSetByRun
                                            : exposure    ? exposure->driveMode()
                                                          : std::nullopt;
  if (!drive || !isBracketDrive(camera.brand(), *drive)) co_return;
  const std::optional<std::int64_t> single = singleDriveValue(camera.brand());
  if (!single) co_return;
  co_await moveDrive(*single);
}

QCoro::Task<bool> CameraShootController::refreshed(CameraDriver& camera) {
  try {
    co_await camera.readStatus();
  } catch (const std::exception&) {
    // The callers' waits end on a body that does not answer; they log it.
    co_return false;
  }
  co_return true;
}

QCoro::Task<> CameraShootController::pressForFrame(bool pressed) {
  co_await manager_.holdShutter(pressed, lease_, false);
}

bool CameraShootController::shutterMatches(const CameraDriver& camera, std::int64_t wantedRaw) const {
  const std::shared_ptr<CameraDriver>& current = manager_.driver();
  // The status comes from the manager's current driver; the parameter only supplies the brand for
  // decoding.
  const std::optional<std::int64_t> shown = current ? current->latestStatus().shutter : std::nullopt;
  if (!shown) return false;
  if (*shown == wantedRaw) return true;
  // Bodies report one time under more than one code (1/250 as 4 ms).
  const std::optional<double> shownSeconds = shutterSecondsFromCode(camera.brand(), *shown);
  const std::optional<double> wantedSeconds = shutterSecondsFromCode(camera.brand(), wantedRaw);
  // A code without a usable time can match only by equal raw value, and the zero test keeps the
  // division below meaningful.
  if (!shownSeconds || !wantedSeconds || *wantedSeconds == 0.0) return false;
  // The tolerance is relative, 0.1 % of the wanted time: 0.004 s accepts a difference below
  // 0.000004 s, while 1/320 s is about 22 % off and fails.
  return std::abs(*shownSeconds - *wantedSeconds) / *wantedSeconds < 0.001;
}

// Returns the milliseconds the first round took, or 0 when no shutter was asked for or the body
// shows none. A body that refuses the value does not stop the frame: it is logged and the press
// follows.
QCoro::Task<std::int64_t> CameraShootController::confirmShutter(CameraDriver& camera) {
  if (!lastWantedShutter || !camera.latestStatus().shutter) co_return 0;
  const std::int64_t wanted = *lastWantedShutter;
  // Each round has this limit of its own. A slowest confirmation of 100 ms gives 300, raised to
  // 400; 500 gives 1500; 900 gives 2700, lowered to 2000.
  const std::int64_t limitMs = std::clamp<std::int64_t>(3 * slowestShutterConfirmMs, 400, 2000);
  const auto shownText = [&] { return ptpHex(static_cast<std::uint64_t>(camera.latestStatus().shutter.value_or(0))); };
  std::int64_t firstMs = 0;
  for (int round = 0; round < 2; ++round) {
    const std::int64_t start = clock_.nowMicros();
    const auto elapsedMs = [&] { return (clock_.nowMicros() - start) / 1000; };
    while (elapsedMs() < limitMs && !shutterMatches(camera, wanted)) {
      co_await clock_.wait(kShutterConfirmPause);
      // Leaves only the inner wait; the match is still judged below on the status read last.
      if (!co_await refreshed(camera)) break;
    }
    // Only the first round is timed, so the rewrite and its second wait do not inflate the figure
    // given to noteShutterConfirm.
    if (round == 0) firstMs = elapsedMs();
    if (shutterMatches(camera, wanted)) break;
    if (round == 1) {
      platform::logLine("ridizu[shoot]: body will not take shutter " + ptpHex(static_cast<std::uint64_t>(wanted)) +
                        " — pressing at " + shownText());
      break;
    }
    platform::logLine("ridizu[shoot]: body still reads shutter " + shownText() + " after " +
                      std::to_string(elapsedMs()) + "ms, wanted " + ptpHex(static_cast<std::uint64_t>(wanted)) +
                      " — writing it again");
    try {
      // Written once at most, between the two rounds. If the write throws, the second round still
      // waits, as the body may yet show the value.
      co_await manager_.setShutterSpeed(wanted, lease_);
    } catch (const std::exception& error) {
      platform::logLine(std::string("ridizu[shoot]: shutter rewrite failed — ") + error.what());
    }
  }
  if (shutterMatches(camera, wanted)) noteShutterConfirm(firstMs);
  co_return firstMs;
}

QCoro::Task<> CameraShootController::fireSteps(CameraDriver& camera, common::ExposureSetting frame,
                                               std::function<void()> onShutter, std::function<void()> onExposureEnd) {
  const std::int64_t start = clock_.nowMicros();
  const auto elapsedMs = [&] { return (clock_.nowMicros() - start) / 1000; };
  co_await waitUntilReady(camera);
  const std::int64_t confirmMs = co_await confirmShutter(camera);
  // Covers both the readiness wait and the shutter confirmation; the press time below is measured
  // from here.
  const std::int64_t readyMs = elapsedMs();

  // Read after the waits, so that images arriving during them are not taken for this frame.
  const std::optional<std::int64_t> countBefore = countOf(camera);
  if (countBefore && !runStartCaptureCount_) runStartCaptureCount_ = countBefore;
  flushFrameEntries();
  ++framesFired;

  const CameraStatus status = camera.latestStatus();
  const auto rawText = [](std::optional<std::int64_t> raw) {
    return ptpHex(static_cast<std::uint64_t>(raw.value_or(0)));
  };
  const std::optional<double> shownSeconds =
      status.shutter ? shutterSecondsFromCode(camera.brand(), *status.shutter) : std::nullopt;
  const std::string asked =
      realText(frame.shutterSeconds) + "s f/" + realText(frame.fNumber) + " ISO " + std::to_string(frame.iso);
  platform::logLine("ridizu[shoot]: body says shutter=" + rawText(status.shutter) + " (" +
                    (shownSeconds ? realText(*shownSeconds) + "s" : std::string("null")) +
                    ") aperture=" + rawText(status.aperture) + " iso=" + rawText(status.iso) + " | asked " + asked);

  co_await pressForFrame(true);
  if (onShutter) onShutter();
  // Rounded to whole milliseconds: 1/250 s gives 4 and 2.5 s gives 2500. The wait below uses
  // kMinimumHold instead where that is longer.
  const std::int64_t exposureMs = std::llround(frame.shutterSeconds * 1000.0);
  // A body misses a press shorter than this.
  co_await clock_.wait(std::chrono::milliseconds(std::max(exposureMs, std::int64_t{kMinimumHold.count()})));
  co_await pressForFrame(false);
  lastReleaseAt = clock_.nowMicros();
  if (onExposureEnd) onExposureEnd();
  const std::int64_t pressMs = elapsedMs() - readyMs;

  // Canon counts a frame only once it is written; its entry waits for that.
  const bool canon = camera.brand() == CameraBrand::canon;
  // Stays -1 on Canon, where no landing is awaited, which keeps that case apart from a measured 0
  // in the record and the log.
  std::int64_t landedMs = -1;
  if (!canon) landedMs = co_await waitFrameDone(camera, countBefore);

  const std::optional<std::int64_t> countAfter = countOf(camera);
  // One press should add at most one image: a count going from 10 to 13 means three frames.
  if (countBefore && countAfter && *countAfter - *countBefore > 1) {
    platform::logLine("ridizu[shoot]: " + std::to_string(*countAfter - *countBefore) +
                      " frames from one press — the drive mode is not writable; set the camera to single drive");
    // While this is false, ensureSingleDrive returns at once and no longer tries to move the
    // drive.
    driveWritable = false;
  }
  recordOverheadSample(elapsedMs(), frame.shutterSeconds);
  // If no count can be read after the frame, the one from before the press is passed with the
  // entry.
  recordFrameEntry(ShotFrameRecord{.shotNumber = framesFired,
                                   .label = asked,
                                   .writtenSettings = writtenValuesText(),
                                   .pressMs = pressMs,
                                   .holdMs = exposureMs,
                                   .landedMs = landedMs,
                                   .appliedMs = confirmMs,
                                   .captureCountBefore = countBefore},
                   countAfter ? countAfter : countBefore);
  platform::logLine("ridizu[shoot]: fire steps ready=" + std::to_string(readyMs) + "ms(body " +
                    std::to_string(lastReadyWaitMs) + "ms) press+release=" + std::to_string(pressMs) +
                    "ms exposure=" + std::to_string(exposureMs) + "ms landed=" + std::to_string(landedMs) +
                    "ms total=" + std::to_string(elapsedMs()) + "ms confirmed=" + std::to_string(confirmedFrames()) +
                    "/" + std::to_string(framesFired));
}

// Returns the time waited in every case. Running into the limit is logged but not thrown, so the
// sequence goes on to its record.
QCoro::Task<std::int64_t> CameraShootController::waitFrameDone(CameraDriver& camera,
                                                               std::optional<std::int64_t> countBefore) {
  const std::int64_t start = clock_.nowMicros();
  const auto elapsedMs = [&] { return (clock_.nowMicros() - start) / 1000; };
  const std::int64_t limitMs = frameDoneLimitMs(slowestFrameDoneMs);
  // The negation asks whether the optional holds a value, not what the flag says. With neither a
  // ready flag nor a count, nothing could show the end of the frame, so there is no wait.
  if (!camera.acceptingCommands() && !countBefore) co_return 0;
  // Such a body is refreshed in the loop even when a count exists, and may then end the wait by
  // either sign.
  const bool pollEvents = camera.ptpAccess() && camera.ptpAccess()->eventsNeedPolling();
  bool sawBusy = false;
  while (elapsedMs() < limitMs) {
    const std::optional<std::int64_t> count = countOf(camera);
    if (countBefore && count && *count > *countBefore) {
      noteFrameDone(elapsedMs());
      co_return elapsedMs();
    }
    if ((camera.acceptingCommands() && !countBefore) || pollEvents) {
      // Without a count, the body's busy-then-ready is the end of the frame.
      const std::optional<bool> accepting = camera.acceptingCommands();
      if (accepting == false) sawBusy = true;
      // Ready counts only after busy was seen, since a body asked right after the press may not
      // have turned busy yet. The readings ready, ready, busy, ready end the wait at the fourth.
      if (accepting == true && sawBusy) {
        noteFrameDone(elapsedMs());
        co_return elapsedMs();
      }
      // A body that does not answer ends the wait early, through the same log line as the limit.
      if (!co_await refreshed(camera)) break;
    }
    co_await clock_.wait(kFramePause);
  }
  platform::logLine("ridizu[shoot]: frame not reported done in " + std::to_string(elapsedMs()) + " ms of " +
                    std::to_string(limitMs) + " (count " + countText(countOf(camera)) + " was " +
                    countText(countBefore) + ", sawBusy=" + (sawBusy ? "true" : "false") + ", slowest " +
                    std::to_string(slowestFrameDoneMs) + "ms)");
  co_return elapsedMs();
}

}  // namespace orvane::camera
