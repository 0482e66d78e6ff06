/*
 * Runs one schedule's shots on the connected camera. Arming, the alert window and the camera link
 * all lead to startRunIfReady, which either starts a run with the frames still to do or stops the
 * current one. A stopped run stays owned while it winds down, and no new run starts until its stop
 * callback arrives and asks startRunIfReady again. The slots it started are in doneSlots by then,
 * so the next run takes only the rest. Shutter counts come back through onRunnerChanged, which
 * flashes and beeps.
 */
#include "planning/eclipse_planner/auto_shoot_switch.h"

#include <algorithm>
#include <utility>

#include "platform/core/microtask_queue.h"
#include "platform/services/beep_player.h"

namespace orvane::planning {

AutoShootSwitch::AutoShootSwitch(Clock clock, PlanSupplier planSupplier, HooksSource hooksSource,
                                 camera::CameraClock* timers)
    : clock_(std::move(clock)),
      planSupplier_(std::move(planSupplier)),
      hooksSource_(std::move(hooksSource)),
      timers_(timers != nullptr ? *timers : camera::loopCameraClock()) {
  if (const auto& listen = cameraRemoteHooksPort.get().listenToCameraLink) {
    // A camera that connects or drops lets an armed run start or end.
    cameraListener_ = listen([this] {
      if (!disposed_ && armed && startRunIfReady(*this)) notifyListeners();
    });
  }
}

AutoShootSwitch::~AutoShootSwitch() { dispose(); }

void AutoShootSwitch::beginRun(std::unique_ptr<ScheduleRun> run) {
  runner_ = std::move(run);
  // The count is back at zero and the listener in place before start(), so a release reported
  // during start() still flashes.
  lastShutterCount_ = 0;
  runListener_ = runner_->addListener([this] { onRunnerChanged(); });
  runner_->start();
}

void AutoShootSwitch::onRunnerChanged() {
  if (disposed_) return;
  if (runner_ && runner_->shutterCount() > lastShutterCount_) {
    lastShutterCount_ = runner_->shutterCount();
    flash();
  }
  notifyListeners();
}

void AutoShootSwitch::flash() {
  const std::int64_t now = timers_.nowMicros();
  const std::int64_t collapse = std::chrono::microseconds(kFlashCollapse).count();
  // A bracket's releases come in a burst: they show as one flash.
  if (lastFlashAtMicros_ && now - *lastFlashAtMicros_ < collapse) return;
  // Set only for a flash that is shown, so a long burst keeps flashing: releases at 0, 100 and 200
  // ms flash at 0 and 200.
  lastFlashAtMicros_ = now;
  platform::services::playBeep(1, false, kBeepHz);
  flashOn_ = true;
  flashTimer_ = timers_.start(kFlashLength, false, [this] {
    flashOn_ = false;
    flashTimer_.reset();
    if (!disposed_) notifyListeners();
  });
}

void AutoShootSwitch::stopRunner() {
  if (!runner_) return;
  runListener_.remove();
  // A run asked to stop starts no further slot, so what it started is final:
  // the next run leaves those slots out instead of firing them again.
  doneSlots.merge(runner_->startedSlots());
  ScheduleRun* stopping = runner_.get();
  windingDown_.push_back(std::move(runner_));
  auto identity = std::make_shared<int>(0);
  // Set before stop(), so a callback that comes at once still finds its own token; a callback
  // whose token was replaced starts nothing.
  pendingStop_ = identity;
  std::weak_ptr<bool> alive = alive_;
  stopping->stop([this, alive, stopping, weakIdentity = std::weak_ptr<int>(identity)] {
    if (alive.expired()) return;
    // The run calls this from inside itself: it is destroyed after the call.
    platform::scheduleMicrotask([this, alive, stopping] {
      if (alive.expired()) return;
      std::erase_if(windingDown_, [&](const std::unique_ptr<ScheduleRun>& run) { return run.get() == stopping; });
    });
    if (weakIdentity.expired() || pendingStop_ != weakIdentity.lock()) return;
    pendingStop_.reset();
    if (!disposed_ && startRunIfReady(*this)) notifyListeners();
  });
}

// The order matters: disposed_ goes first so that a stop callback arriving at once starts no run,
// and alive_ goes last so that later ones return before touching the switch.
void AutoShootSwitch::dispose() {
  if (disposed_) return;
  disposed_ = true;
  cameraListener_.remove();
  flashTimer_.reset();
  flashOn_ = false;
  stopRunner();
  alive_.reset();
}

void armAutoShoot(AutoShootSwitch& autoShoot) {
  if (autoShoot.armed) return;
  autoShoot.armed = true;
  startRunIfReady(autoShoot);
  autoShoot.notifyListeners();
}

void disarmAutoShoot(AutoShootSwitch& autoShoot) {
  if (!autoShoot.armed) return;
  autoShoot.armed = false;
  autoShoot.stopRunner();
  autoShoot.notifyListeners();
}

void setAlertWindowOpen(AutoShootSwitch& autoShoot, bool open) {
  if (autoShoot.windowOpen == open) return;
  autoShoot.windowOpen = open;
  startRunIfReady(autoShoot);
  autoShoot.notifyListeners();
}

bool startRunIfReady(AutoShootSwitch& autoShoot) {
  if (autoShoot.disposed() || autoShoot.stopPending()) return false;
  const auto camera = currentEclipseCameraLink();
  const auto& create = cameraRemoteHooksPort.get().createScheduleRun;
  if (autoShoot.armed && autoShoot.windowOpen && camera && camera->connected && create) {
    // A run under way is left alone: the plan supplier is not asked again until the next run.
    if (autoShoot.runner()) return false;
    std::vector<common::ExposureSetting> frames =
        autoShoot.planSupplier() ? autoShoot.planSupplier()() : std::vector<common::ExposureSetting>{};
    std::erase_if(frames,
                  [&](const common::ExposureSetting& frame) { return autoShoot.doneSlots.contains(frame.time); });
    if (frames.empty()) return false;
    auto run = create(*camera, autoShoot.clock(), std::move(frames));
    if (!run) return false;
    // The hooks go on before beginRun starts the run, so they are in place for its first slot.
    if (autoShoot.hooksSource()) autoShoot.hooksSource()(*run, *camera);
    autoShoot.beginRun(std::move(run));
    return true;
  }
  // Reached when any condition fails, such as a dropped camera or a closed window; only a current
  // run makes that a change.
  if (!autoShoot.runner()) return false;
  autoShoot.stopRunner();
  return true;
}

bool scheduleRunsAvailable() {
  const auto camera = currentEclipseCameraLink();
  return camera && camera->connected && cameraRemoteHooksPort.get().createScheduleRun;
}

}  // namespace orvane::planning
