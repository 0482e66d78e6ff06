#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "aerospace/station_transits/core/pass_shot_plan.h"
#include "base/date_time.h"
#include "camera/astro_capture/astro_capture_source.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

enum class ShootRunPhase { idle, waiting, capturing, betweenFrames, done, failed, cameraGone };

// The one run that fires the camera over a station pass, frame by frame: the
// shutter is pressed at each frame's start and released at its end, with
// wake-ups and a countdown before the first frame. Listeners hear each phase
// change at once until the run is disposed. UI loop only; the timers run on
// the current platform::ui::AnimationClock.
class StationPassShootRun : public std::enable_shared_from_this<StationPassShootRun> {
 public:
  StationPassShotPlan plan;
  std::shared_ptr<camera::AstroCaptureSource> camera;
  std::vector<std::chrono::seconds> wakeLeads{std::chrono::seconds(30), std::chrono::seconds(5)};
  ShootRunPhase phase = ShootRunPhase::idle;
  int frameIndex = 0;
  std::optional<platform::ListenerHandle> frameStartTimer;
  std::optional<platform::ListenerHandle> frameEndTimer;
  std::optional<platform::ListenerHandle> countdownTicker;
  std::vector<platform::ListenerHandle> pendingTimers;
  int lastBeepSecond = -1;
  bool disposed = false;
  bool stopped = false;
  bool releasing = false;

  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  void notifyListeners() { listeners_.notify(); }
  void dropListeners() { listeners_.clear(); }

 private:
  platform::ListenerList<> listeners_;
};

// The clock of pass captures: the network-corrected UTC now, unless a test
// installs another (empty restores it).
base::DateTime passShootNow();
void setPassShootClock(std::function<base::DateTime()> clock);

// Seconds from now to the first frame's start (the plan must have frames).
double secondsToFirstFrame(const StationPassShootRun& run);

// Sets up a new run: idle, frame 0, no timers, the 30 s and 5 s wake leads.
void initShootRun(StationPassShootRun& run, std::shared_ptr<camera::AstroCaptureSource> camera,
                  StationPassShotPlan plan);
// Stores the phase and tells the listeners, unless the run is disposed.
void setShootRunPhase(StationPassShootRun& run, ShootRunPhase phase);

// Starts the run: waiting with the countdown, the wakes and frame 0 on their
// timers; cameraGone without a connected camera; nothing when stopped,
// disposed or without frames.
void startShootRun(const std::shared_ptr<StationPassShootRun>& run);
// Fires frame `n` at its start (at once when that has passed); nothing when
// disposed or past the plan.
void scheduleShotFrame(const std::shared_ptr<StationPassShootRun>& run, int n);
// Cancels every timer; a frame being shot is released (then done).
void stopShootRun(StationPassShootRun& run);
// Stops, marks the run disposed and drops its listeners.
void disposeShootRun(StationPassShootRun& run);

// The app-wide run and the pass it was made for.
std::shared_ptr<StationPassShootRun> currentShootRun();
std::optional<PassShootKey> currentShootRunKey();

// The pass whose alert is armed, or none.
platform::ValueNotifier<std::optional<PassShootKey>>& armedPassNotifier();
bool isArmedPass(const PassShootKey& key);

// Makes the app-wide run match the page's wishes: a run exists exactly while
// the user has staff rights, `key` is the armed pass, `plan` has frames and
// `source` is connected. An existing run is kept as it is while that holds.
void reconcileShootRun(const PassShootKey& key, const std::shared_ptr<camera::AstroCaptureSource>& source,
                       const std::optional<StationPassShotPlan>& plan);
// Stops and disposes the app-wide run, if any, and forgets it and its key.
void stopCurrentShootRun();
bool shootRunActive();
// How long after the armed start the alert keeps going for the run: (last
// frame end − key start) in seconds + 1 − 5, not below 0; 0 without a run,
// key or frames.
double shootRunGraceSeconds();

// The three slots the pass alert reads; the first reconcile fills them.
struct PassShootRunSlots {
  std::function<void()> stop;
  std::function<bool()> active;
  std::function<double()> graceSeconds;
};
PassShootRunSlots& passShootRunSlots();

}  // namespace orvane::aerospace
