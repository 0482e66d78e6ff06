// The camera-side bracket of the shoot controller: a planned group of frames
// shot by the body on one press when its own bracket can stand for the
// group, else declined with the reason so the frames are dialled.
#include <algorithm>
#include <cmath>
#include <exception>

#include "base/number_text.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/core/bracket_drive_values.h"
#include "common/settings/exposure_settings.h"
#include "platform/core/log.h"

namespace orvane::camera {
namespace {

// Sony and Nikon bodies are counted this often while they shoot a bracket,
// given this long past the estimate and let go after this much quiet.
constexpr std::chrono::milliseconds kBracketPause{300};
// Counted from the end of the estimate sleep, so it includes the time spent polling within the
// budget.
constexpr std::int64_t kBracketHoldOnMs = 30000;
// At a pause of 300 ms this is five polls in a row without a new frame.
constexpr std::int64_t kBracketQuietMs = 1500;
// The continuous drive a Canon body shoots its own bracket in.
constexpr std::int64_t kCanonContinuousDrive = 1;

std::string realText(double value) { return base::shortestDoubleText(value); }

std::string hexText(std::optional<std::int64_t> value) {
  return value ? ptpHex(static_cast<std::uint64_t>(*value)) : std::string("null");
}

// Empty both when the body has no exposure control and when that control reports no drive mode.
std::optional<std::int64_t> driveOf(const CameraDriver& camera) {
  const CameraExposureControl* exposure = camera.exposureControl();
  return exposure ? exposure->driveMode() : std::nullopt;
}

// Empty when the driver offers no host images. Without a count there is no telling how many frames
// a press gave, so both bracket paths decline then.
std::optional<std::int64_t> countOf(const CameraDriver& camera) {
  if (!camera.hostImages()) return std::nullopt;
  return camera.hostImages()->captureCount();
}

void logBracket(const std::string& text) { platform::logLine("ridizu[bracket]: " + text); }

}  // namespace

// Gives shots and step from one of two sources. A body that reports its own bracket step is asked
// first, with the shot count coming from the settings; otherwise the drive mode is decoded, which
// names both.
std::optional<std::pair<int, double>> CameraShootController::cameraBracket() const {
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  if (!camera) return std::nullopt;
  if (const CameraBrackets* brackets = camera->brackets()) {
    if (const std::optional<double> step = brackets->ownBracketStepEv()) {
      const int shots = common::exposureSettings().bracketShots.value();
      if (shots > 1) return std::make_pair(shots, *step);
      // One shot is no bracket, and the drive mode is not consulted as a second opinion.
      return std::nullopt;
    }
  }
  const std::optional<std::int64_t> drive = driveOf(*camera);
  if (!drive) return std::nullopt;
  const std::optional<BracketDescription> bracket = decodeBracketDrive(camera->brand(), *drive);
  // A step this side cannot name is no bracket it can plan with.
  if (!bracket || !bracket->stepEv) return std::nullopt;
  return std::make_pair(bracket->shots, *bracket->stepEv);
}

// Returns true only when the camera reports the new value afterwards; a set call that merely did
// not throw is not enough. Either failure clears driveWritable, after which fireBracket uses a
// bracket only if the body already stands on the wanted drive.
QCoro::Task<bool> CameraShootController::moveDrive(std::int64_t value) {
  try {
    co_await manager_.runWithConnectedCamera<void>(
        [value](CameraDriver& camera) -> QCoro::Task<> {
          co_await requireCapability(camera, camera.exposureControl(), "setDriveMode").setDriveMode(value);
        },
        lease_);
  } catch (const std::exception& error) {
    platform::logLine("ridizu[drive]: could not move to " + ptpHex(static_cast<std::uint64_t>(value)) + " — " +
                      error.what());
    driveWritable = false;
    co_return false;
  }
  // Looked up after the await, since the driver may be gone by then; a missing one counts as not
  // having moved.
  const std::shared_ptr<CameraDriver>& camera = manager_.driver();
  const std::optional<std::int64_t> reported = camera ? driveOf(*camera) : std::nullopt;
  if (reported == value) {
    driveSetByRun = value;
    co_return true;
  }
  platform::logLine("ridizu[drive]: asked for " + ptpHex(static_cast<std::uint64_t>(value)) +
                    ", camera still reports " + hexText(reported) +
                    " — the drive mode cannot be set from here; set the bracket on the camera to match the guide, or "
                    "it will shoot its own");
  driveWritable = false;
  co_return false;
}

// Counts frames in three stages: sleep through the estimate, poll until the budget is spent, then
// hold on while the count still rises. The result is the rise over countBefore and can be below or
// above shots; bracketOutcome judges it.
QCoro::Task<int> CameraShootController::waitBracketFrames(CameraDriver& camera, std::int64_t countBefore, int shots,
                                                          common::ExposureSetting centre, double stepEv) {
  const std::int64_t estimateMs =
      std::llround(1000.0 * bracketTimeEstimateSeconds(shots, centre.shutterSeconds, stepEv));
  co_await clock_.wait(std::chrono::milliseconds(estimateMs));
  // With 120 before and 123 now this gives 3. A count that cannot be read gives 0 instead of an
  // error.
  const auto counted = [&] { return countOf(camera).value_or(countBefore) - countBefore; };
  std::int64_t taken = counted();
  // The clock starts after the estimate sleep, which is why the log line below adds estimateMs
  // back.
  const std::int64_t start = clock_.nowMicros();
  const auto elapsedMs = [&] { return (clock_.nowMicros() - start) / 1000; };
  // The floor of 250 ms per frame covers a slowest frame that is still zero or very short. For 5
  // shots, a slowest frame of 100 ms and an estimate of 2000 ms, the budget is 5 × 250 + 2000 =
  // 3250 ms on top of the sleep.
  const std::int64_t budgetMs = shots * std::max<std::int64_t>(slowestFrameDoneMs, 250) + estimateMs;
  while (taken < shots && elapsedMs() < budgetMs) {
    co_await clock_.wait(kBracketPause);
    co_await refreshed(camera);
    taken = counted();
  }
  if (taken >= shots) {
    logBracket(std::to_string(taken) + " frames in " + std::to_string(estimateMs + elapsedMs()) + "ms (estimate was " +
               std::to_string(budgetMs + estimateMs) + "ms)");
    co_return static_cast<int>(taken);
  }
  // A body still writing the series keeps counting: wait while it does.
  std::int64_t quietMs = 0;
  // A budget that already used up the hold-on time leaves nothing for this loop.
  while (elapsedMs() < kBracketHoldOnMs && taken < shots) {
    co_await clock_.wait(kBracketPause);
    co_await refreshed(camera);
    const std::int64_t now = counted();
    if (now == taken) {
      quietMs += kBracketPause.count();
      if (quietMs >= kBracketQuietMs) break;
    } else {
      taken = now;
      // A new frame restarts the quiet time: four idle polls make 1200 ms, and a frame at the
      // fifth sets it back to 0.
      quietMs = 0;
    }
  }
  logBracket("held " + std::to_string(elapsedMs()) + "ms past the " + std::to_string(budgetMs) + "ms estimate — " +
             std::to_string(taken) + " of " + std::to_string(shots));
  co_return static_cast<int>(taken);
}

// Turns the counted frames into the group's result and decides whether later groups may bracket.
// Of 5 asked, 3 taken returns 3 and keeps bracketing; 7 taken returns 5 and ends it; 1 or 0
// returns nothing and ends it, so the frames are dialled.
std::optional<int> CameraShootController::bracketOutcome(int taken, int count, double stepEv) {
  if (taken > 1 || count < 2) {
    if (taken > count) {
      const std::string asked = std::to_string(count);
      logBracket("body shot " + std::to_string(taken) + " where " + asked + " were asked for — the camera is not on " +
                 asked +
                 " shots. Set the bracket shot count to match the camera's, or those frames are at exposures the "
                 "schedule never chose. Dialling from here.");
      cameraBracketAllowed = false;
      // Capped so the caller never gets more frames than its group holds.
      return count;
    }
    logBracket(std::to_string(taken) + "/" + std::to_string(count) + " frames at " + realText(stepEv) + "EV");
    return taken;
  }
  logBracket("body shot " + std::to_string(taken) + " of " + std::to_string(count) +
             " on one press — falling back to per-frame for the rest of this run");
  cameraBracketAllowed = false;
  return std::nullopt;
}

// Cleans up after an error during a bracket. The error may have come after the press, so a release
// is sent even though it is not known whether the shutter is down.
QCoro::Task<> CameraShootController::abandonBracket(const std::string& error) {
  logBracket("failed — " + error);
  try {
    co_await pressForFrame(false);
  } catch (const std::exception&) {
    // The bracket already failed; a refused release changes nothing of that.
  }
  lastReleaseAt = clock_.nowMicros();
  cameraBracketAllowed = false;
}

// Declines with an empty result and a logged reason, or returns the number of frames the press
// gave. The checks run before anything on the body is changed, and onShutter is called once for
// the whole group, not per frame.
QCoro::Task<std::optional<int>> CameraShootController::fireBracket(common::ExposureSetting centre, int count,
                                                                   std::function<void()> onShutter, double stepEv) {
  guardCameraUnchanged();
  if (!cameraBracketAllowed || !isConnected()) {
    logBracket(
        std::string("dialling frames — ") +
        (cameraBracketAllowed ? "no camera" : "the body did not shoot a bracket on one press earlier in this session"));
    co_return std::nullopt;
  }
  // A copy of the pointer, not a reference, keeps the driver alive across the awaits below, which
  // work on *camera.
  const std::shared_ptr<CameraDriver> camera = manager_.driver();
  if (camera->brand() == CameraBrand::canon) {
    co_return co_await fireCanonBracket(*camera, std::move(centre), count, std::move(onShutter), stepEv);
  }
  const std::string wanted = std::to_string(count) + " × " + realText(stepEv) + " EV";
  const std::optional<std::int64_t> drive = driveOf(*camera);
  const std::optional<std::int64_t> target = bracketDriveValue(camera->brand(), count, drive, stepEv);
  if (!target) {
    std::string reads;
    if (const std::optional<BracketDescription> bracket =
            drive ? decodeBracketDrive(camera->brand(), *drive) : std::nullopt) {
      reads = ", reads as " + std::to_string(bracket->shots);
      if (bracket->stepEv) reads += " × " + realText(*bracket->stepEv) + " EV";
    }
    logBracket("dialling frames — the camera is not on a continuous bracket this can drive (drive=" + hexText(drive) +
               reads + "), wanted " + wanted);
    co_return std::nullopt;
  }
  // A body that cannot be moved is still used when it already stands on the target.
  if (!driveWritable && drive != target) {
    logBracket("dialling frames — the camera is on " + hexText(drive) + " and will not be moved to " + hexText(target) +
               " (" + wanted + "). Set the body's bracket to match and it will be used as-is.");
    co_return std::nullopt;
  }
  // Read before the press, because the frames are counted as the rise over this value.
  const std::optional<std::int64_t> countBefore = countOf(*camera);
  if (!countBefore) {
    logBracket("dialling frames — this body reports no capture count");
    co_return std::nullopt;
  }
  std::optional<std::string> failure;
  try {
    // The drive this run set last takes precedence over the reported one, and a body already on
    // the target is not moved. Leaving here needs no release, as nothing has been pressed yet.
    if ((driveSetByRun ? driveSetByRun : drive) != target && !co_await moveDrive(*target)) co_return std::nullopt;
    co_await applyExposureSettings(centre, std::nullopt);
    // The press is held until waitBracketFrames returns; settings go out before it because the
    // whole series hangs on this one press.
    co_await pressForFrame(true);
    if (onShutter) onShutter();
    const int taken = co_await waitBracketFrames(*camera, *countBefore, count, centre, stepEv);
    co_await pressForFrame(false);
    lastReleaseAt = clock_.nowMicros();
    co_return bracketOutcome(taken, count, stepEv);
  } catch (const std::exception& error) {
    // Only the text is kept, since C++ does not allow co_await inside a catch block; the clean-up
    // follows outside it.
    failure = error.what();
  }
  co_await abandonBracket(*failure);
  co_return std::nullopt;
}

// Canon's path checks the body's own bracket against the group, moves the drive to continuous for
// one press and puts it back afterwards. Step and count must both match, as nothing here changes
// the bracket itself.
QCoro::Task<std::optional<int>> CameraShootController::fireCanonBracket(CameraDriver& camera,
                                                                        common::ExposureSetting centre, int count,
                                                                        std::function<void()> onShutter,
                                                                        double stepEv) {
  const std::optional<std::int64_t> countBefore = countOf(camera);
  if (!countBefore) {
    logBracket("dialling frames — no capture count");
    co_return std::nullopt;
  }
  // Remembered so the drive can be restored at the end.
  const std::optional<std::int64_t> driveBefore = driveOf(camera);
  const std::optional<double> step = camera.brackets() ? camera.brackets()->ownBracketStepEv() : std::nullopt;
  if (!step) {
    logBracket("the camera is not bracketing — dialling");
    co_return std::nullopt;
  }
  // Canon names its thirds 0.3 and 0.7 where a plan may say 0.33 and 0.67.
  if (std::abs(*step - stepEv) > 0.05) {
    // A step of 0.3 against 0.33 differs by 0.03 and passes; 0.3 against 0.5 differs by 0.2 and
    // ends here.
    logBracket("the camera steps " + realText(*step) + "EV and this group steps " + realText(stepEv) + "EV — dialling");
    co_return std::nullopt;
  }
  // The shot count comes from the settings, not from the body; a body set differently shows up
  // only in the frames counted afterwards.
  const int shots = common::exposureSettings().bracketShots.value();
  if (count != shots) {
    logBracket("the bracket is " + std::to_string(shots) + " shots and this group is " + std::to_string(count) +
               " — dialling");
    co_return std::nullopt;
  }
  logBracket("the camera's own bracket — " + std::to_string(shots) + " shots " + realText(*step) +
             "EV apart — is this group of " + std::to_string(count) + " × " + realText(stepEv) + "EV");
  std::optional<int> result;
  std::optional<std::string> failure;
  try {
    co_await manager_.runWithConnectedCamera<void>(
        [](CameraDriver& body) -> QCoro::Task<> {
          co_await requireCapability(body, body.exposureControl(), "setDriveMode").setDriveMode(kCanonContinuousDrive);
          co_await body.readStatus();
        },
        lease_);
    // The status is read after the set and the drive checked again, so the press goes out only if
    // the body took the change.
    if (driveOf(camera) == kCanonContinuousDrive) {
      co_await camera.setBetweenFrames(true);
      setShootControllerFiring(true);
      co_await applyExposureSettings(centre, std::nullopt);
      co_await pressForFrame(true);
      if (onShutter) onShutter();
      const int taken = co_await waitBracketFrames(camera, *countBefore, count, centre, stepEv);
      co_await pressForFrame(false);
      lastReleaseAt = clock_.nowMicros();
      result = bracketOutcome(taken, count, stepEv);
    } else {
      logBracket("drive stayed on " + hexText(driveOf(camera)) + " — dialling frames");
      // The result stays empty and no shutter was pressed, so the group can be dialled in full.
      cameraBracketAllowed = false;
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (failure) co_await abandonBracket(*failure);
  // Reached after a finished bracket, a drive that did not move and a caught error alike, so the
  // firing flag does not outlast the group.
  setShootControllerFiring(false);
  // Nothing is sent when the earlier drive was unknown or is already back. A drive that can no
  // longer be read counts as different and is written again.
  if (driveBefore && driveOf(camera) != driveBefore) {
    try {
      co_await manager_.runWithConnectedCamera<void>(
          [drive = *driveBefore](CameraDriver& body) -> QCoro::Task<> {
            co_await requireCapability(body, body.exposureControl(), "setDriveMode").setDriveMode(drive);
          },
          lease_);
    } catch (const std::exception&) {
      // The burst is over; a body that keeps the continuous drive is put back
      // by hand, and the next single frame does not depend on it.
    }
  }
  // A failed restore does not alter the frames already counted.
  co_return result;
}

}  // namespace orvane::camera
