/*
 * Keeps at most one current camera run in step with the user's wish, the enabled flag and the
 * camera link. Changes lead to tryStartRun, which starts or stops as needed. Stopping is
 * asynchronous: the old run is parked in finishing_, new starts are refused meanwhile, and
 * completion tries again.
 */
#include "planning/eclipse_planner/schedule_run_controller.h"

#include <algorithm>
#include <utility>

namespace orvane::planning {

ScheduleRunController::ScheduleRunController(Clock clock, ShotList shots, RunnerStateHook runnerState)
    : clock_(std::move(clock)), shots_(std::move(shots)), runnerState_(std::move(runnerState)) {
  if (const auto& listen = cameraRemoteHooksPort.get().listenToCameraLink) {
    // A camera that connects or drops lets a wanted run start or end.
    cameraListener_ = listen([this] {
      // Camera changes matter only while a run is wanted.
      if (!disposed_ && running) {
        tryStartRun(*this);
        notifyListeners();
      }
    });
  }
}

ScheduleRunController::~ScheduleRunController() { dispose(); }

void ScheduleRunController::beginRun(std::unique_ptr<ScheduleRun> run) {
  run_ = std::move(run);
  runListener_ = run_->addListener([this] {
    if (run_) progressCount = run_->progress();
    notifyListeners();
  });
  // Reset before start(), so progress reported during the start is not overwritten.
  progressCount = 0;
  run_->start();
}

void ScheduleRunController::stopCurrentRun() {
  if (!run_) return;
  runListener_.remove();
  // The stopped run stays alive until its stop has completed and a later
  // run replaces it, since it calls back from inside itself.
  finishing_ = std::move(run_);
  // Set before stop(), so a completion that arrives immediately can clear it.
  stopping_ = true;
  std::weak_ptr<bool> alive = alive_;
  finishing_->stop([this, alive] {
    // The weak pointer is tested first, because reading disposed_ would touch a destroyed
    // controller.
    if (alive.expired() || disposed_) return;
    stopping_ = false;
    tryStartRun(*this);
    notifyListeners();
  });
}

void ScheduleRunController::dispose() {
  if (disposed_) return;
  // Set before the run is stopped, so its completion cannot start another.
  disposed_ = true;
  cameraListener_.remove();
  stopCurrentRun();
  alive_.reset();
}

void startScheduleRun(ScheduleRunController& controller) {
  if (controller.running) return;
  controller.running = true;
  tryStartRun(controller);
  controller.notifyListeners();
}

bool tryStartRun(ScheduleRunController& controller) {
  if (controller.disposed() || controller.stopping()) return false;
  const auto camera = currentEclipseCameraLink();
  const auto& create = cameraRemoteHooksPort.get().createScheduleRun;
  if (controller.running && controller.enabled && camera && camera->connected && create) {
    if (controller.currentRun()) return false;
    std::vector<common::ExposureSetting> shots = controller.shotList() ? controller.shotList()() : std::vector<common::ExposureSetting>{};
    std::erase_if(shots, [&](const common::ExposureSetting& shot) {
      return controller.doneShotTimesMs.contains(shot.time.millisecondsSinceEpoch());
    });
    // With all shots done nothing starts, yet `running` stays true.
    if (shots.empty()) return false;
    auto run = create(*camera, controller.clock(), std::move(shots));
    if (!run) return false;
    if (controller.runnerStateHook()) controller.runnerStateHook()(*run, *camera);
    controller.beginRun(std::move(run));
    return true;
  }
  if (!controller.currentRun()) return false;
  // Reached when any condition for running no longer holds.
  controller.stopCurrentRun();
  return true;
}

bool scheduleRunsAvailable() {
  const auto camera = currentEclipseCameraLink();
  return camera && camera->connected && cameraRemoteHooksPort.get().createScheduleRun;
}

}  // namespace orvane::planning
