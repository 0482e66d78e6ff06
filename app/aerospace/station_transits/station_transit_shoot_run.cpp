/*
 * Runs a planned series of timed exposures on a camera, with one active run at a time.
 * startTransitShootRun replaces the active run and begins the new one. Each step goes from
 * scheduleShootStep to startShootStep, which opens the shutter, and then to endShootFrame, which
 * closes it and schedules the next step. Timer callbacks hold the run weakly, while the coroutines
 * share ownership until they finish. A stop can arrive while the camera is being awaited, so the
 * disposed and stopped flags are read again afterwards. A run needs its clock set, as initShootRun
 * does, before it begins.
 */
#include "aerospace/station_transits/station_transit_shoot_run.h"

#include <exception>

#include "common/net/network_time.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/animation_clock.h"

namespace orvane::aerospace {
namespace {

using Clock = platform::ui::AnimationClock;

std::shared_ptr<StationTransitShootRun>& activeRunSlot() {
  static std::shared_ptr<StationTransitShootRun> run;
  return run;
}

std::optional<ShootTransit>& activeTransitSlot() {
  static std::optional<ShootTransit> transit;
  return transit;
}

// Negative once `at` has passed; callers either clamp the value or take it as a sign to act at
// once. It uses the run's own clock, so every delay of a run is measured against the same time.
Clock::Time untilFromNow(const StationTransitShootRun& run, const base::DateTime& at) {
  return Clock::Time(at.difference(run.clock()).inMicroseconds());
}

bool cameraConnected(const StationTransitShootRun& run) { return run.camera.connected && run.camera.connected(); }

// The timers live as long as their handles, so dropping the handles is what cancels them.
void cancelCountdownAndAlerts(StationTransitShootRun& run) {
  run.tickTimer.reset();
  run.alertTimers.clear();
}

// The countdown to the first step, announced once a second.
void tick(const std::shared_ptr<StationTransitShootRun>& run) {
  std::weak_ptr<StationTransitShootRun> weak = run;
  run->tickTimer = Clock::current().callAfter(std::chrono::seconds(1), [weak] {
    const auto self = weak.lock();
    if (!self || self->disposed || self->plan.steps.empty()) return;
    const auto left = self->plan.steps.front().start.difference(self->clock()).inSeconds();
    const int second = static_cast<int>(std::max<std::int64_t>(left, 0));
    // The count is clamped to 0 and lastCountdownSecond starts at -1, so the first count is always
    // announced, and a second that comes up twice is announced once.
    if (second != self->lastCountdownSecond) {
      self->lastCountdownSecond = second;
      self->notifyListeners();
    }
    // Each call arms a single timer, so the countdown goes on only because it re-arms itself here.
    tick(self);
  });
}

// Releases the shutter at the end of the step, then the next step or done.
QCoro::Task<> endShootFrame(std::shared_ptr<StationTransitShootRun> run) {
  run->frameTimer.reset();
  // cancelShootRun reads this flag before it starts a release of its own.
  run->releasing = true;
  try {
    if (run->camera.releaseShutter) co_await run->camera.releaseShutter();
  } catch (const std::exception& error) {
    platform::logLine(std::string("Transit capture: releasing the shutter failed: ") + error.what());
  }
  run->releasing = false;
  // A stopped or disposed run still gets its shutter released above, but changes no phase and
  // schedules nothing more. A failed release does not end the run.
  if (run->disposed || run->stopped) co_return;
  // With three steps, shotIndex 2 gives next 3, which is not below 3, so the run is done.
  const int next = run->shotIndex + 1;
  if (next < static_cast<int>(run->plan.steps.size())) {
    // Set before scheduling, because a next step whose start has passed is started from within
    // that call and sets phases of its own.
    setShootPhase(*run, TransitShootPhase::betweenFrames);
    scheduleShootStep(run, next);
  } else {
    setShootPhase(*run, TransitShootPhase::done);
  }
}

// Opens the shutter for one step and arms the timer that closes it. The index is not checked here;
// scheduleShootStep has already done so. A missing camera or a failed press ends the sequence, as
// no further step is scheduled.
QCoro::Task<> startShootStep(std::shared_ptr<StationTransitShootRun> run, int index) {
  run->stepTimer.reset();
  if (run->disposed || run->stopped) co_return;
  cancelCountdownAndAlerts(*run);
  if (!cameraConnected(*run)) {
    setShootPhase(*run, TransitShootPhase::cameraGone);
    co_return;
  }
  try {
    co_await run->camera.pressShutter();
  } catch (const std::exception& error) {
    platform::logLine(std::string("Transit capture: arming the camera failed: ") + error.what());
    if (!run->disposed) setShootPhase(*run, TransitShootPhase::failed);
    co_return;
  }
  if (run->disposed || run->stopped) {
    // Stopped while the shutter opened: close it again.
    platform::runDetached(endShootFrame(run));
    co_return;
  }
  setShootPhase(*run, TransitShootPhase::capturing);
  std::weak_ptr<StationTransitShootRun> weak = run;
  const auto& step = run->plan.steps[static_cast<std::size_t>(index)];
  // If opening the shutter took longer than the step itself, the wait is clamped to zero and the
  // release follows at once.
  run->frameTimer = Clock::current().callAfter(std::max(Clock::Time(0), untilFromNow(*run, step.end)), [weak] {
    if (const auto self = weak.lock()) platform::runDetached(endShootFrame(self));
  });
}

}  // namespace

// Listeners and onPreShotAlert are left as they are.
void initShootRun(StationTransitShootRun& run, TransitShootCamera camera, StationTransitShotPlan plan) {
  run.phase = TransitShootPhase::idle;
  run.shotIndex = 0;
  run.disposed = false;
  run.stopped = false;
  run.releasing = false;
  run.alertTimers.clear();
  run.lastCountdownSecond = -1;
  run.plan = std::move(plan);
  run.camera = std::move(camera);
  run.alertLeads = {std::chrono::seconds(30), std::chrono::seconds(5)};
  run.clock = [] { return common::syncedNowUtc(); };
  run.stepTimer.reset();
  run.frameTimer.reset();
  run.tickTimer.reset();
}

void setShootPhase(StationTransitShootRun& run, TransitShootPhase phase) {
  run.phase = phase;
  // The phase is stored even for a disposed run; only the notification is held back.
  if (!run.disposed) run.notifyListeners();
}

void beginTransitShootRun(const std::shared_ptr<StationTransitShootRun>& run) {
  if (!cameraConnected(*run)) {
    setShootPhase(*run, TransitShootPhase::cameraGone);
    return;
  }
  setShootPhase(*run, TransitShootPhase::waiting);
  tick(run);
  if (!run->plan.steps.empty()) {
    std::weak_ptr<StationTransitShootRun> weak = run;
    for (const std::chrono::seconds lead : run->alertLeads) {
      // With the first step 20 s away, the 30 s lead gives -10 s and is skipped, while the 5 s
      // lead comes due in 15 s.
      const Clock::Time due = untilFromNow(*run, run->plan.steps.front().start) - lead;
      if (due < Clock::Time(0)) continue;  // that alert's moment has passed
      run->alertTimers.push_back(Clock::current().callAfter(due, [weak, lead] {
        const auto self = weak.lock();
        if (self && !self->disposed && self->onPreShotAlert) self->onPreShotAlert(lead);
      }));
    }
  }
  // Comes last because a first step already due starts here and cancels the countdown and alerts.
  // Armed after that, they would keep running during the exposure.
  scheduleShootStep(run, 0);
}

void scheduleShootStep(const std::shared_ptr<StationTransitShootRun>& run, int index) {
  if (run->disposed || index < 0 || index >= static_cast<int>(run->plan.steps.size())) return;
  run->shotIndex = index;
  const Clock::Time delay = untilFromNow(*run, run->plan.steps[static_cast<std::size_t>(index)].start);
  if (delay < Clock::Time(0)) {
    platform::runDetached(startShootStep(run, index));
    return;
  }
  std::weak_ptr<StationTransitShootRun> weak = run;
  run->stepTimer = Clock::current().callAfter(delay, [weak, index] {
    if (const auto self = weak.lock()) platform::runDetached(startShootStep(self, index));
  });
}

void cancelShootRun(StationTransitShootRun& run) {
  run.stopped = true;
  run.stepTimer.reset();
  cancelCountdownAndAlerts(run);
  // While the shutter is still opening there is no frame timer yet; startShootStep then sees the
  // stopped flag and closes the shutter itself.
  if (run.frameTimer) {
    // A frame is being shot: finish it with its release.
    run.frameTimer.reset();
    // The coroutine takes shared ownership, so the run outlives its owner until the release is
    // over. The run must therefore be held by a shared_ptr.
    if (!run.releasing) platform::runDetached(endShootFrame(run.shared_from_this()));
  }
}

void disposeShootRun(StationTransitShootRun& run) {
  cancelShootRun(run);
  run.disposed = true;
  run.dropListeners();
}

std::shared_ptr<StationTransitShootRun> activeShootRun() { return activeRunSlot(); }
std::optional<ShootTransit> activeShootTransit() { return activeTransitSlot(); }

TransitAlertShootHooks& transitAlertShootHooks() {
  static TransitAlertShootHooks hooks;
  return hooks;
}

platform::ValueNotifier<std::optional<ShootTransit>>& armedTransitAlert() {
  static platform::ValueNotifier<std::optional<ShootTransit>> armed;
  return armed;
}

// False when nothing is armed. Transits compare by id alone, so a changed event time still
// matches.
bool isArmedTransit(const ShootTransit& transit) { return armedTransitAlert().value() == transit; }

void startTransitShootRun(const ShootTransit& transit, const std::shared_ptr<StationTransitShootRun>& run) {
  if (!isArmedTransit(transit) || run->plan.steps.empty()) return;
  stopShootRun();
  activeRunSlot() = run;
  activeTransitSlot() = transit;
  TransitAlertShootHooks& hooks = transitAlertShootHooks();
  // The hooks look up the active slot when called instead of capturing this run, so they stay
  // valid after it ends: isActive then gives false and secondsAfterEvent gives 0.
  hooks.stop = [] { stopShootRun(); };
  hooks.isActive = [] { return activeRunSlot() != nullptr; };
  hooks.secondsAfterEvent = [] { return shootSecondsAfterEvent(); };
  beginTransitShootRun(run);
}

void stopShootRun() {
  // The local pointer keeps the run alive while it is disposed.
  if (const std::shared_ptr<StationTransitShootRun> run = activeRunSlot()) disposeShootRun(*run);
  activeRunSlot().reset();
  activeTransitSlot().reset();
}

int shootSecondsAfterEvent() {
  const auto& run = activeRunSlot();
  const auto& transit = activeTransitSlot();
  if (!run || !transit || run->plan.steps.empty()) return 0;
  const std::int64_t afterMs = run->plan.steps.back().end.difference(transit->eventTime).inMilliseconds();
  // A last step ending 12.4 s after the event gives 12 + 1 - 5 = 8; one ending 3 s after it gives
  // -1, which is returned as 0.
  const std::int64_t seconds = afterMs / 1000 + 1 - 5;
  return seconds > 0 ? static_cast<int>(seconds) : 0;
}

}  // namespace orvane::aerospace
