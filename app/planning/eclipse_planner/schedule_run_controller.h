#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "base/date_time.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/ports.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The Auto Shoot runs of one exposure table: whether the user wants the run
// on, whether live shooting or a rehearsal is enabled, and the run on the
// camera. Listens to the camera link until disposed. UI loop only.
class ScheduleRunController {
 public:
  using Clock = std::function<base::DateTime()>;
  using ShotList = std::function<std::vector<common::ExposureSetting>()>;
  // Hands a new run and its camera to the runner screen's state.
  using RunnerStateHook = std::function<void(ScheduleRun& run, const EclipseCameraLink& camera)>;

  ScheduleRunController(Clock clock, ShotList shots, RunnerStateHook runnerState = {});
  ScheduleRunController(const ScheduleRunController&) = delete;
  ScheduleRunController& operator=(const ScheduleRunController&) = delete;
  ~ScheduleRunController();

  bool running = false;
  bool enabled = false;
  int progressCount = 0;
  std::set<std::int64_t> doneShotTimesMs;

  bool disposed() const { return disposed_; }
  // Whether a run this controller stopped is still finishing.
  bool stopping() const { return stopping_; }
  ScheduleRun* currentRun() const { return run_.get(); }
  const Clock& clock() const { return clock_; }
  const ShotList& shotList() const { return shots_; }
  const RunnerStateHook& runnerStateHook() const { return runnerState_; }
  // The runner screen installs its hook once it exists; later runs get it.
  void setRunnerStateHook(RunnerStateHook hook) { runnerState_ = std::move(hook); }

  // Keeps the run, listens to it and starts it.
  void beginRun(std::unique_ptr<ScheduleRun> run);
  // Stops listening to the current run, stops and forgets it; once the stop
  // completes (and the controller lives on) it tries to start again.
  void stopCurrentRun();
  // Marks it disposed, stops listening to the camera link and stops the run.
  void dispose();

  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  void notifyListeners() { listeners_.notify(); }

 private:
  Clock clock_;
  ShotList shots_;
  RunnerStateHook runnerState_;
  bool disposed_ = false;
  bool stopping_ = false;
  std::unique_ptr<ScheduleRun> run_;
  std::unique_ptr<ScheduleRun> finishing_;
  platform::ListenerHandle runListener_;
  platform::ListenerHandle cameraListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerList<> listeners_;
};

// Turns the run on when it is off: running, a first try, then the listeners.
void startScheduleRun(ScheduleRunController& controller);

// Starts a run of the shots not yet done when the controller is running and
// enabled and a camera is connected; stops the current run otherwise.
// Answers whether it started or stopped one.
bool tryStartRun(ScheduleRunController& controller);

// Whether a run can start at all: false while no camera link is connected or
// the app has no camera remote to run shots with.
bool scheduleRunsAvailable();

}  // namespace orvane::planning
