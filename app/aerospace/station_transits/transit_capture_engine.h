#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "aerospace/station_transits/core/transit_capture_target.h"
#include "base/date_time.h"
#include "camera/astro_capture/astro_capture_source.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// "Now" for the transit captures and their alerts: the network-corrected UTC
// clock unless a test sets another (none restores it).
base::DateTime transitCaptureNow();
void setTransitCaptureClock(std::function<base::DateTime()> clock);

// Counts down to one station transit and drives the capture source around
// it: wakes it and fires a test shot before, starts a burst or a recording at
// the capture start, sounds the cues and stops the capture at its end.
// Timers run on the current animation clock; UI loop only. Listeners hear
// every phase change until the engine is disposed. Made with make_shared.
class TransitCaptureEngine : public std::enable_shared_from_this<TransitCaptureEngine> {
 public:
  using Clock = std::function<base::DateTime()>;

  // Idle; nothing runs until startTransitCaptureEngine. Without a clock the
  // engine reads transitCaptureNow().
  TransitCaptureEngine(TransitCaptureTarget target, std::shared_ptr<camera::AstroCaptureSource> source,
                       TransitCaptureSettings settings, Clock clock = {});
  ~TransitCaptureEngine();
  TransitCaptureEngine(const TransitCaptureEngine&) = delete;
  TransitCaptureEngine& operator=(const TransitCaptureEngine&) = delete;

  const TransitCaptureTarget target;
  const TransitCaptureSettings settings;
  const std::shared_ptr<camera::AstroCaptureSource> source;
  const Clock clock;

  TransitCapturePhase phase = TransitCapturePhase::idle;
  std::optional<platform::ListenerHandle> startTimer, stopTimer, tickTimer;
  std::vector<platform::ListenerHandle> wakeTimers;
  int lastCountdownSecond = -1;
  std::int64_t lastWarmupSecond = -1;
  std::optional<base::DateTime> startedAt;
  bool disposed = false, cancelled = false, stopping = false, captureRunning = false;

  // transitTime ∓ captureDuration / 2 (integer halving).
  base::DateTime captureStart() const;
  base::DateTime captureEnd() const;
  // The mode is not off and the source is there and connected.
  bool canFire() const;
  // (capture start − clock) in whole milliseconds / 1000.
  double secondsToCaptureStart() const;

  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  // Stores the phase and tells the listeners, unless disposed.
  void setPhase(TransitCapturePhase next);
  void dropListeners() { listeners_.clear(); }

 private:
  platform::ListenerList<> listeners_;
};

// Starts the countdown: waiting, the 1 s tick (one at once), the wake timers
// and the capture start (at once when it has passed). Nothing when the engine
// is disposed or cancelled.
void startTransitCaptureEngine(const std::shared_ptr<TransitCaptureEngine>& engine);
// Stops every timer; a running capture is finished (done).
void cancelTransitCapture(TransitCaptureEngine& engine);
// Cancels, marks the engine disposed and drops its listeners.
void disposeTransitCaptureEngine(TransitCaptureEngine& engine);

// The app-wide armed engine, or none.
std::shared_ptr<TransitCaptureEngine> armedCaptureEngine();

// Keeps the armed engine in step with a shoot page: while `target` is the
// armed target, an engine with an equal target, equal settings and the very
// same source stays; any other is replaced by a new, started engine. When
// another target (or none) is armed, the armed engine is disposed.
void syncArmedCaptureEngine(const TransitCaptureTarget& target, std::shared_ptr<camera::AstroCaptureSource> source,
                            const TransitCaptureSettings& settings);
// Cancels and disposes the armed engine and clears the slot.
void disposeArmedCaptureEngine();

}  // namespace orvane::aerospace
