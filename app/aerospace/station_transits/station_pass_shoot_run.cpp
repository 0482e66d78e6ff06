/*
 * Drives the camera through the frames of a pass plan with one-shot timers and coroutines.
 * reconcileShootRun makes the app-wide run and starts it; each frame then goes from
 * scheduleShotFrame to fireShotFrame to endShotFrame, which schedules the next one or ends the
 * run. Timer callbacks hold the run weakly, because the run owns their handles, while coroutines
 * hold it strongly across their waits. A stop or disposal can come during such a wait, so the
 * coroutines read the stopped and disposed flags again after it.
 */
#include "aerospace/station_transits/station_pass_shoot_run.h"

#include <cmath>
#include <exception>

#include "common/backend/signed_in_user.h"
#include "common/net/network_time.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/beep_player.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"

namespace orvane::aerospace {
namespace {

using Clock = platform::ui::AnimationClock;
using Run = StationPassShootRun;

std::function<base::DateTime()>& clockSlot() {
  static std::function<base::DateTime()> clock;
  return clock;
}

std::shared_ptr<Run>& runSlot() {
  static std::shared_ptr<Run> run;
  return run;
}

std::optional<PassShootKey>& runKeySlot() {
  static std::optional<PassShootKey> key;
  return key;
}

// A moment already past gives a delay of zero, not a negative one.
Clock::Time untilFromNow(const base::DateTime& at) {
  return std::max(Clock::Time(0), Clock::Time(at.difference(passShootNow()).inMicroseconds()));
}

// The exact moment counts as passed, so a frame starting right now fires at once.
bool hasPassed(const base::DateTime& at) { return !at.isAfter(passShootNow()); }

bool cameraConnected(const Run& run) { return run.camera && run.camera->connected(); }

// The frame timers are left alone; stopShootRun resets those itself.
void cancelCountdownAndWakes(Run& run) {
  run.countdownTicker.reset();
  run.pendingTimers.clear();
}

// One step of the countdown to the first frame: one cue per whole second
// from 30 s, long high tones for the last ten.
void tickShootCountdown(Run& run) {
  const double x = secondsToFirstFrame(run);
  // The bounds reach half a second beyond 30 and 0 because x is rounded: 30.4 still counts as 30,
  // and -0.4 as 0.
  if (x > 30.5 || x <= -0.5) return;
  const int s = static_cast<int>(std::lround(x));
  // Ticks do not fall exactly on whole seconds, so 10.02 and 9.98 can follow each other and both
  // round to 10; the second stays silent. The initial -1 matches no second that gets this far.
  if (s == run.lastBeepSecond) return;
  run.lastBeepSecond = s;
  if (s <= 10) {
    platform::services::playBeep(1, true, 1200);
    platform::services::playHaptic(platform::services::HapticKind::success);
  } else {
    platform::services::playBeep(1, false, 900);
    platform::services::playHaptic(platform::services::HapticKind::light);
  }
}

// Each tick arms the next one, so the countdown lasts until countdownTicker is reset. The callback
// checks that field as well, and does nothing once the countdown is cancelled.
void startCountdownTicker(const std::shared_ptr<Run>& run) {
  std::weak_ptr<Run> weak = run;
  run->countdownTicker = Clock::current().callAfter(std::chrono::seconds(1), [weak] {
    const auto self = weak.lock();
    if (!self || self->disposed || !self->countdownTicker) return;
    tickShootCountdown(*self);
    startCountdownTicker(self);
  });
}

// Needs a camera, which startShootRun has checked. A lead already missed wakes the camera now:
// started 12 s before the first frame, the 30 s wake happens at once and the 5 s wake follows in 7
// s.
void scheduleCameraWakes(const std::shared_ptr<Run>& run) {
  std::weak_ptr<Run> weak = run;
  for (const std::chrono::seconds lead : run->wakeLeads) {
    const base::DateTime at = firstFrameStart(run->plan).subtract(base::Duration::seconds(lead.count()));
    if (hasPassed(at)) {
      run->camera->wake();
      continue;
    }
    run->pendingTimers.push_back(Clock::current().callAfter(untilFromNow(at), [weak] {
      if (const auto self = weak.lock(); self && !self->disposed) self->camera->wake();
    }));
  }
}

// Takes the run by value so that it outlives the wait, even when the app-wide slot lets go of it
// meanwhile.
QCoro::Task<> stopBurstIgnoringErrors(std::shared_ptr<Run> run) {
  try {
    co_await run->camera->stopBurst();
  } catch (const std::exception& error) {
    // The shutter may already be closed; the run goes on regardless.
    platform::logLine(std::string("Pass capture: releasing the shutter failed: ") + error.what());
  }
}

QCoro::Task<> endShotFrame(std::shared_ptr<Run> run, int n) {
  // The end timer and a stop can both ask for the release; the phase and the releasing flag let
  // just the first of them through.
  if (run->phase != ShootRunPhase::capturing || run->releasing) co_return;
  run->frameEndTimer.reset();
  run->releasing = true;
  co_await stopBurstIgnoringErrors(run);
  run->releasing = false;
  if (run->disposed) co_return;
  // With three frames, ends of frames 0 and 1 lead on to the next and the end of frame 2 finishes
  // the run. A stop finishes it after whichever frame was open.
  if (!run->stopped && n + 1 < static_cast<int>(run->plan.frames.size())) {
    setShootRunPhase(*run, ShootRunPhase::betweenFrames);
    scheduleShotFrame(run, n + 1);
  } else {
    setShootRunPhase(*run, ShootRunPhase::done);
  }
}

QCoro::Task<> fireShotFrame(std::shared_ptr<Run> run, int n) {
  run->frameStartTimer.reset();
  // The ticker due at this same instant would be cancelled below: the
  // frame's own second still gets its cue (once, as always).
  if (run->countdownTicker && !run->disposed) tickShootCountdown(*run);
  cancelCountdownAndWakes(*run);
  if (run->disposed) co_return;
  // Checked for each frame, since the camera may have gone since the run started or the last frame
  // ended.
  if (!cameraConnected(*run)) {
    setShootRunPhase(*run, ShootRunPhase::cameraGone);
    co_return;
  }
  try {
    co_await run->camera->startBurst();
  } catch (const std::exception& error) {
    // Only the phase tells the user; the reason goes to the log.
    platform::logLine(std::string("Pass capture: pressing the shutter failed: ") + error.what());
    if (!run->disposed) setShootRunPhase(*run, ShootRunPhase::failed);
    co_return;
  }
  // While the shutter was opening the phase was not yet capturing, so stopShootRun could not
  // release it and the release falls to this coroutine.
  if (run->stopped || run->disposed) {
    // Stopped while the shutter opened: close it again.
    co_await stopBurstIgnoringErrors(run);
    if (!run->disposed) setShootRunPhase(*run, ShootRunPhase::done);
    co_return;
  }
  setShootRunPhase(*run, ShootRunPhase::capturing);
  const base::DateTime end = run->plan.frames[static_cast<std::size_t>(n)].end;
  // Opening the shutter can take longer than the frame lasts. The end is a fixed moment, so a slow
  // opening shortens the frame and does not shift it.
  if (hasPassed(end)) {
    co_await endShotFrame(run, n);
    co_return;
  }
  std::weak_ptr<Run> weak = run;
  run->frameEndTimer = Clock::current().callAfter(untilFromNow(end), [weak, n] {
    if (const auto self = weak.lock()) platform::runDetached(endShotFrame(self, n));
  });
}

}  // namespace

base::DateTime passShootNow() { return clockSlot() ? clockSlot()() : common::syncedNowUtc(); }
void setPassShootClock(std::function<base::DateTime()> clock) { clockSlot() = std::move(clock); }

double secondsToFirstFrame(const StationPassShootRun& run) {
  return static_cast<double>(firstFrameStart(run.plan).difference(passShootNow()).inMilliseconds()) / 1000.0;
}

void initShootRun(StationPassShootRun& run, std::shared_ptr<camera::AstroCaptureSource> camera,
                  StationPassShotPlan plan) {
  run.plan = std::move(plan);
  run.camera = std::move(camera);
  run.wakeLeads = {std::chrono::seconds(30), std::chrono::seconds(5)};
  run.phase = ShootRunPhase::idle;
  run.frameIndex = 0;
  run.frameStartTimer.reset();
  run.frameEndTimer.reset();
  run.countdownTicker.reset();
  run.pendingTimers.clear();
  run.lastBeepSecond = -1;
  run.disposed = false;
  run.stopped = false;
  run.releasing = false;
}

// The phase is stored even on a disposed run; just the notification is held back.
void setShootRunPhase(StationPassShootRun& run, ShootRunPhase phase) {
  run.phase = phase;
  if (!run.disposed) run.notifyListeners();
}

void startShootRun(const std::shared_ptr<StationPassShootRun>& run) {
  if (run->disposed || run->stopped || run->plan.frames.empty()) return;
  if (!cameraConnected(*run)) {
    setShootRunPhase(*run, ShootRunPhase::cameraGone);
    return;
  }
  setShootRunPhase(*run, ShootRunPhase::waiting);
  startCountdownTicker(run);
  tickShootCountdown(*run);
  scheduleCameraWakes(run);
  // Comes last: if frame 0 is already due it fires within this call, and firing cancels the ticker
  // and wakes made above.
  scheduleShotFrame(run, 0);
}

void scheduleShotFrame(const std::shared_ptr<StationPassShootRun>& run, int n) {
  if (run->disposed || n < 0 || n >= static_cast<int>(run->plan.frames.size())) return;
  run->frameIndex = n;
  const base::DateTime start = run->plan.frames[static_cast<std::size_t>(n)].start;
  if (hasPassed(start)) {
    platform::runDetached(fireShotFrame(run, n));
    return;
  }
  std::weak_ptr<Run> weak = run;
  run->frameStartTimer = Clock::current().callAfter(untilFromNow(start), [weak, n] {
    if (const auto self = weak.lock()) platform::runDetached(fireShotFrame(self, n));
  });
}

// The flag is set first so that a coroutine waiting on the camera sees it when it resumes. The
// release needs the run to be owned by a shared_ptr, for shared_from_this, and keeps it alive
// until the shutter is closed.
void stopShootRun(StationPassShootRun& run) {
  run.stopped = true;
  run.frameStartTimer.reset();
  run.frameEndTimer.reset();
  cancelCountdownAndWakes(run);
  if (run.phase == ShootRunPhase::capturing) platform::runDetached(endShotFrame(run.shared_from_this(), run.frameIndex));
}

void disposeShootRun(StationPassShootRun& run) {
  stopShootRun(run);
  run.disposed = true;
  run.dropListeners();
}

std::shared_ptr<StationPassShootRun> currentShootRun() { return runSlot(); }
std::optional<PassShootKey> currentShootRunKey() { return runKeySlot(); }

platform::ValueNotifier<std::optional<PassShootKey>>& armedPassNotifier() {
  static platform::ValueNotifier<std::optional<PassShootKey>> armed;
  return armed;
}

// An empty notifier equals no key, so this is false while nothing is armed.
bool isArmedPass(const PassShootKey& key) { return armedPassNotifier().value() == key; }

PassShootRunSlots& passShootRunSlots() {
  static PassShootRunSlots runSlots;
  return runSlots;
}

void reconcileShootRun(const PassShootKey& key, const std::shared_ptr<camera::AstroCaptureSource>& source,
                       const std::optional<StationPassShotPlan>& plan) {
  PassShootRunSlots& hooks = passShootRunSlots();
  // Filled before the wish is checked, so the slots work even after a call that makes no run.
  hooks.stop = [] { stopCurrentShootRun(); };
  hooks.active = [] { return shootRunActive(); };
  hooks.graceSeconds = [] { return shootRunGraceSeconds(); };
  const bool wanted = common::isStaffUser() && isArmedPass(key) && plan && !plan->frames.empty() && source &&
                      source->connected();
  if (!wanted) {
    stopCurrentShootRun();
    return;
  }
  // A finished or failed run stays in the slot too, so calling again with the same wishes does not
  // shoot the pass twice.
  if (runSlot()) return;
  runKeySlot() = key;
  auto run = std::make_shared<StationPassShootRun>();
  initShootRun(*run, source, *plan);
  runSlot() = run;
  startShootRun(run);
}

void stopCurrentShootRun() {
  // The local copy keeps the run alive through both calls. Disposing stops it a second time, but
  // by then the release is under way or done, so the shutter is not released again.
  if (const std::shared_ptr<StationPassShootRun> run = runSlot()) {
    stopShootRun(*run);
    disposeShootRun(*run);
  }
  runSlot().reset();
  runKeySlot().reset();
}

// Tells whether a run is held, whatever its phase, done and failed included.
bool shootRunActive() { return runSlot() != nullptr; }

double shootRunGraceSeconds() {
  const auto& run = runSlot();
  const auto& key = runKeySlot();
  if (!run || !key || run->plan.frames.empty()) return 0;
  // A last frame ending 60 s after the key's start gives 60 + 1 - 5 = 56; one ending after 3 s
  // gives -1, which becomes 0.
  const double seconds =
      static_cast<double>(lastFrameEnd(run->plan).difference(key->start).inMilliseconds()) / 1000.0 + 1 - 5;
  return seconds < 0 ? 0 : seconds;
}

}  // namespace orvane::aerospace
