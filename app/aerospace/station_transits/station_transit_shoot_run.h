#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// One exposure of a transit capture: the shutter opens at `start` and closes
// at `end` (UTC).
struct StationTransitShotStep {
  base::DateTime start;
  base::DateTime end;
};

// The ordered exposures planned around a transit.
struct StationTransitShotPlan {
  std::vector<StationTransitShotStep> steps;
};

// A transit a capture run belongs to: its id and the moment of the event.
struct ShootTransit {
  std::string id;
  base::DateTime eventTime;
  bool operator==(const ShootTransit& other) const { return id == other.id; }
};

// The connected camera as a transit run uses it: whether it is usable, and
// the shutter pressed (a failure means the camera could not be armed) and
// released.
struct TransitShootCamera {
  std::function<bool()> connected;
  std::function<QCoro::Task<>()> pressShutter;
  std::function<QCoro::Task<>()> releaseShutter;
};

enum class TransitShootPhase { idle, waiting, capturing, betweenFrames, done, failed, cameraGone };

// The single running capture of a space-station transit. UI loop only;
// listeners hear each phase change until the run is disposed.
class StationTransitShootRun : public std::enable_shared_from_this<StationTransitShootRun> {
 public:
  TransitShootPhase phase = TransitShootPhase::idle;
  int shotIndex = 0;
  bool disposed = false;
  bool stopped = false;
  bool releasing = false;
  std::vector<platform::ListenerHandle> alertTimers;
  int lastCountdownSecond = -1;
  StationTransitShotPlan plan;
  TransitShootCamera camera;
  std::vector<std::chrono::seconds> alertLeads{std::chrono::seconds(30), std::chrono::seconds(5)};
  std::function<base::DateTime()> clock;
  std::optional<platform::ListenerHandle> stepTimer;
  std::optional<platform::ListenerHandle> frameTimer;
  std::optional<platform::ListenerHandle> tickTimer;
  // Told the lead time of each pre-shot alert as it comes due.
  std::function<void(std::chrono::seconds)> onPreShotAlert;

  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  void notifyListeners() { listeners_.notify(); }
  void dropListeners() { listeners_.clear(); }

 private:
  platform::ListenerList<> listeners_;
};

// Back to the start: idle, step 0, no timers, the given camera and plan, the
// 30 s and 5 s alerts and the network-corrected clock.
void initShootRun(StationTransitShootRun& run, TransitShootCamera camera, StationTransitShotPlan plan);

// Stores the phase and tells the listeners, unless the run is disposed.
void setShootPhase(StationTransitShootRun& run, TransitShootPhase phase);

// Waits for the camera at its first step: cameraGone without a connected
// camera; otherwise waiting, a one-second countdown, the pre-shot alerts and
// the first step scheduled.
void beginTransitShootRun(const std::shared_ptr<StationTransitShootRun>& run);

// Schedules step `index`: at once when its start has passed, else by a
// timer. Nothing for a disposed run or an index past the plan.
void scheduleShootStep(const std::shared_ptr<StationTransitShootRun>& run, int index);

// Stops timers and alerts; a frame being shot is finished with its release.
void cancelShootRun(StationTransitShootRun& run);
// Cancels and marks the run disposed; listeners are dropped.
void disposeShootRun(StationTransitShootRun& run);

// The run being shot now and its transit (one at a time).
std::shared_ptr<StationTransitShootRun> activeShootRun();
std::optional<ShootTransit> activeShootTransit();

// Makes `run` the active run for `transit`, installs the alert hooks and
// begins it. Only a run for the armed transit, with steps, is started.
void startTransitShootRun(const ShootTransit& transit, const std::shared_ptr<StationTransitShootRun>& run);

// Cancels and disposes the active run, if any, and forgets the active run
// and transit.
void stopShootRun();

// How long after the event the transit alert keeps going for the run: whole
// seconds from the event to the end of the last step, plus 1, less 5; 0
// without a run, a transit or steps, and never below 0.
int shootSecondsAfterEvent();

// The hooks the transit alert calls; a run's start installs them.
struct TransitAlertShootHooks {
  std::function<void()> stop;
  std::function<bool()> isActive;
  std::function<int()> secondsAfterEvent;
};
TransitAlertShootHooks& transitAlertShootHooks();

// The transit whose alert is armed, or none.
platform::ValueNotifier<std::optional<ShootTransit>>& armedTransitAlert();
bool isArmedTransit(const ShootTransit& transit);

}  // namespace orvane::aerospace
