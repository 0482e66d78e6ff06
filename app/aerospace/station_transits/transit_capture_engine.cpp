/*
 * Runs one transit capture as a chain of timers: a one-second tick for the cues, two wake timers
 * for the source, a start timer, and a stop timer armed once the capture runs. The phase goes from
 * waiting through capturing to done, or ends at cameraGone or failed. Timer callbacks hold the
 * engine weakly, while the start and stop coroutines share ownership across their awaits. Since a
 * cancel can arrive during an await, the coroutines rely on the engine's flags rather than on the
 * timers alone. A static slot owns the app-wide armed engine.
 */
#include "aerospace/station_transits/transit_capture_engine.h"

#include <cmath>
#include <exception>

#include "aerospace/station_transits/armed_transit_alerts.h"
#include "aerospace/station_transits/core/transit_capture_metadata.h"
#include "aerospace/station_transits/core/transit_capture_timing.h"
#include "camera/astro_capture/capture_sidecars.h"
#include "common/net/network_time.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/beep_player.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"

namespace orvane::aerospace {
namespace {

using AnimationClock = platform::ui::AnimationClock;
using Engine = TransitCaptureEngine;
using platform::services::HapticKind;

std::function<base::DateTime()>& clockSlot() {
  static std::function<base::DateTime()> clock;
  return clock;
}

std::shared_ptr<Engine>& armedSlot() {
  static std::shared_ptr<Engine> engine;
  return engine;
}

// Clamped at zero, so an instant already past gives an immediate timer and not a negative delay.
AnimationClock::Time delayUntil(const Engine& engine, const base::DateTime& at) {
  return std::max(AnimationClock::Time(0), AnimationClock::Time(at.difference(engine.clock()).inMicroseconds()));
}

void cancelTimers(Engine& engine) {
  engine.startTimer.reset();
  engine.stopTimer.reset();
  engine.tickTimer.reset();
  engine.wakeTimers.clear();
}

// A quiet beep every `interval` seconds of engine time.
void warmupBeep(Engine& engine, std::int64_t interval) {
  // Counts whole seconds since the start, so with an interval of 5 the beeps fall at 0, 5 and 10.
  // The last sounded second is kept because two ticks can land in the same one.
  const std::int64_t e = engine.startedAt ? engine.clock().difference(*engine.startedAt).inSeconds() : 0;
  if (e == engine.lastWarmupSecond || e % interval != 0) return;
  engine.lastWarmupSecond = e;
  platform::services::playBeep(1, false, 500, 0.45);
}

void transitCaptureTick(Engine& engine) {
  const double a = engine.secondsToCaptureStart();
  // Half a second past the start is still rounded to 0 below; anything later gets no cue.
  if (a <= -0.5) return;
  if (a > 10.5) {
    // With a 20 s lead, 30 s to go beeps every fifth second and 15 s to go beeps every second.
    const bool beforeWarmup = a > static_cast<double>(engine.settings.warmupLead.inSeconds()) + 0.5;
    warmupBeep(engine, beforeWarmup ? 5 : 1);
    return;
  }
  // Rounding absorbs timer jitter: 3.4 s and 2.6 s left both count as 3, and the second of them
  // stays silent.
  const int s = static_cast<int>(std::lround(a));
  if (s == engine.lastCountdownSecond) return;
  engine.lastCountdownSecond = s;
  platform::services::playBeep(1, false, 900, 1.0);
  platform::services::playHaptic(HapticKind::medium);
}

// The 1 s tick, re-armed after each run until a timer reset ends it.
void scheduleTick(const std::shared_ptr<Engine>& engine) {
  // A strong reference here would make the engine own a timer that owns the engine, and neither
  // would be released.
  std::weak_ptr<Engine> weak = engine;
  engine->tickTimer = AnimationClock::current().callAfter(std::chrono::seconds(1), [weak] {
    const auto self = weak.lock();
    if (!self || self->cancelled || self->disposed) return;
    transitCaptureTick(*self);
    scheduleTick(self);
  });
}

void wakeSource(Engine& engine, bool testShot) {
  if (!engine.source) return;
  engine.source->wake();
  if (!testShot) return;
  // The source goes in as a parameter, not a capture: the coroutine frame then holds its own
  // reference, even if the engine goes away during the shot.
  platform::runDetached([](std::shared_ptr<camera::AstroCaptureSource> source) -> QCoro::Task<> {
    try {
      co_await source->fireTestShot();
    } catch (const std::exception& error) {
      platform::logLine(std::string("Transit capture: test shot failed: ") + error.what());
    }
  }(engine.source));
}

void scheduleWakeTimers(const std::shared_ptr<Engine>& engine) {
  if (!engine->canFire()) return;
  // Only the first lead, the warm-up, also fires a test shot; the one 5 s before the start just
  // wakes the source again.
  const base::Duration leads[] = {engine->settings.warmupLead, base::Duration::seconds(5)};
  std::weak_ptr<Engine> weak = engine;
  for (int i = 0; i < 2; ++i) {
    const bool testShot = i == 0;
    const base::DateTime at = engine->captureStart().subtract(leads[i]);
    // A moment already past is made up for at once. Armed 12 s before the start with a 20 s lead,
    // the source wakes and takes its test shot now, and the second wake follows in 7 s.
    if (!at.isAfter(engine->clock())) {
      wakeSource(*engine, testShot);
      continue;
    }
    engine->wakeTimers.push_back(AnimationClock::current().callAfter(delayUntil(*engine, at), [weak, testShot] {
      const auto self = weak.lock();
      if (self && !self->cancelled && !self->disposed) wakeSource(*self, testShot);
    }));
  }
}

QCoro::Task<> stopTransitCaptureOutput(std::shared_ptr<Engine> engine) {
  if (!engine->captureRunning) co_return;
  // Cleared before the await, so a second call made while the source is stopping returns without
  // another stop.
  engine->captureRunning = false;
  if (engine->settings.captureMode == AirplaneCaptureMode::movie) {
    co_await engine->source->stopRecording();
  } else {
    co_await engine->source->stopBurst();
  }
}

QCoro::Task<> finishTransitCapture(std::shared_ptr<Engine> engine) {
  engine->stopTimer.reset();
  // The phase stays at capturing until the source has stopped, so the stopping flag is what turns
  // away a stop timer and a cancel that overlap.
  if (engine->phase != TransitCapturePhase::capturing || engine->stopping) co_return;
  engine->stopping = true;
  platform::services::stopBeep();
  try {
    co_await stopTransitCaptureOutput(engine);
  } catch (...) {
    // A failed stop still ends in done, so the engine doesn't stay in capturing; the error then
    // goes on to the caller.
    engine->stopping = false;
    engine->setPhase(TransitCapturePhase::done);
    throw;
  }
  engine->stopping = false;
  engine->setPhase(TransitCapturePhase::done);
}

// The timers' way into finishTransitCapture: the failure of a stop has no
// caller left to go to, so it is logged.
QCoro::Task<> finishFromTimer(std::shared_ptr<Engine> engine) {
  try {
    co_await finishTransitCapture(std::move(engine));
  } catch (const std::exception& error) {
    platform::logLine(std::string("Transit capture: stopping the capture failed: ") + error.what());
  }
}

QCoro::Task<> startTransitCapture(std::shared_ptr<Engine> engine) {
  // The countdown and wake timers end here, whether or not the capture can start.
  engine->tickTimer.reset();
  engine->wakeTimers.clear();
  engine->startTimer.reset();
  if (engine->disposed || engine->cancelled) co_return;
  const bool modeOn = engine->settings.captureMode != AirplaneCaptureMode::off;
  // Only a mode that needs the source can end in cameraGone. With the mode off, the engine goes on
  // to capturing with cues alone and fires nothing.
  if (modeOn && !(engine->source && engine->source->connected())) {
    engine->setPhase(TransitCapturePhase::cameraGone);
    co_return;
  }
  if (engine->canFire()) {
    try {
      if (camera::isNativeAstroCamera(*engine->source)) {
        camera::attachCaptureSidecars(engine->source, transitCaptureFolderName(engine->target),
                                      transitCaptureSidecarKey(engine->target),
                                      transitCaptureMetadata(engine->target, engine->settings), std::nullopt);
      }
      if (engine->settings.captureMode == AirplaneCaptureMode::movie) {
        co_await engine->source->startRecording();
      } else {
        co_await engine->source->startBurst();
      }
    } catch (const std::exception& error) {
      platform::logLine(std::string("Transit capture: starting the capture failed: ") + error.what());
      if (!engine->disposed) engine->setPhase(TransitCapturePhase::failed);
      co_return;
    }
    engine->captureRunning = true;
  }
  // A cancel during the await above finds the phase still waiting and stops nothing itself, so the
  // output just started has to be stopped here.
  if (engine->disposed || engine->cancelled) {
    try {
      co_await stopTransitCaptureOutput(engine);
    } catch (const std::exception& error) {
      platform::logLine(std::string("Transit capture: stopping the capture failed: ") + error.what());
    }
    if (!engine->disposed) engine->setPhase(TransitCapturePhase::done);
    co_return;
  }
  engine->setPhase(TransitCapturePhase::capturing);
  // Measured after the source has started, so a slow start shortens the capture and doesn't move
  // its end: a 10 s window whose start took 2 s leaves 8 s.
  const base::Duration left = engine->captureEnd().difference(engine->clock());
  if (left.inMicroseconds() > 0) {
    platform::services::playSustainedBeep(std::chrono::milliseconds(left.inMilliseconds()));
  }
  if (left.inMicroseconds() < 0) {
    co_await finishFromTimer(engine);
    co_return;
  }
  std::weak_ptr<Engine> weak = engine;
  engine->stopTimer = AnimationClock::current().callAfter(AnimationClock::Time(left.inMicroseconds()), [weak] {
    if (const auto self = weak.lock()) platform::runDetached(finishFromTimer(self));
  });
}

}  // namespace

base::DateTime transitCaptureNow() { return clockSlot() ? clockSlot()() : common::syncedNowUtc(); }
void setTransitCaptureClock(std::function<base::DateTime()> clock) { clockSlot() = std::move(clock); }

// The default clock asks transitCaptureNow() at each reading, so a clock set later also reaches
// engines already made.
TransitCaptureEngine::TransitCaptureEngine(TransitCaptureTarget target_,
                                           std::shared_ptr<camera::AstroCaptureSource> source_,
                                           TransitCaptureSettings settings_, Clock clock_)
    : target(std::move(target_)),
      settings(settings_),
      source(std::move(source_)),
      clock(clock_ ? std::move(clock_) : Clock([] { return transitCaptureNow(); })) {}

TransitCaptureEngine::~TransitCaptureEngine() = default;

base::DateTime TransitCaptureEngine::captureStart() const {
  return transitCaptureWindow(target.transitTime, settings.captureDuration).start;
}

base::DateTime TransitCaptureEngine::captureEnd() const {
  return transitCaptureWindow(target.transitTime, settings.captureDuration).end;
}

bool TransitCaptureEngine::canFire() const {
  return settings.captureMode != AirplaneCaptureMode::off && source && source->connected();
}

double TransitCaptureEngine::secondsToCaptureStart() const { return secondsBetween(clock(), captureStart()); }

void TransitCaptureEngine::setPhase(TransitCapturePhase next) {
  phase = next;
  if (!disposed) listeners_.notify();
}

void startTransitCaptureEngine(const std::shared_ptr<TransitCaptureEngine>& engine) {
  if (engine->disposed || engine->cancelled) return;
  // Must be set before the first tick, which counts its warm-up beeps from this instant.
  engine->startedAt = engine->clock();
  engine->setPhase(TransitCapturePhase::waiting);
  scheduleTick(engine);
  transitCaptureTick(*engine);
  scheduleWakeTimers(engine);
  const base::DateTime start = engine->captureStart();
  if (!start.isAfter(engine->clock())) {
    platform::runDetached(startTransitCapture(engine));
    return;
  }
  std::weak_ptr<Engine> weak = engine;
  engine->startTimer = AnimationClock::current().callAfter(delayUntil(*engine, start), [weak] {
    if (const auto self = weak.lock()) platform::runDetached(startTransitCapture(self));
  });
}

void cancelTransitCapture(TransitCaptureEngine& engine) {
  // Set before anything else, because a start already in flight has no timer left to reset and
  // sees only this flag.
  engine.cancelled = true;
  cancelTimers(engine);
  if (engine.phase != TransitCapturePhase::capturing) return;
  // The detached task shares ownership, so the engine outlives its slot until the source has
  // stopped. This needs an engine held by a shared_ptr.
  platform::runDetached(finishFromTimer(engine.shared_from_this()));
}

void disposeTransitCaptureEngine(TransitCaptureEngine& engine) {
  cancelTransitCapture(engine);
  engine.disposed = true;
  engine.dropListeners();
}

std::shared_ptr<TransitCaptureEngine> armedCaptureEngine() { return armedSlot(); }

void disposeArmedCaptureEngine() {
  // The slot is emptied before the disposal, so code reached from it already sees no armed engine.
  if (const std::shared_ptr<Engine> engine = std::exchange(armedSlot(), nullptr)) {
    disposeTransitCaptureEngine(*engine);
  }
}

void syncArmedCaptureEngine(const TransitCaptureTarget& target, std::shared_ptr<camera::AstroCaptureSource> source,
                            const TransitCaptureSettings& settings) {
  TransitAlertEngineHooks& hooks = transitAlertEngineHooks();
  hooks.disarm = [] { disposeArmedCaptureEngine(); };
  hooks.isArmedCaptureEngineRunning = [] { return armedSlot() != nullptr; };
  if (armedTransitTarget().value() == target) {
    const std::shared_ptr<Engine>& armed = armedSlot();
    // The source is compared by pointer, so a new source object replaces the engine even when
    // target and settings are equal.
    if (armed && armed->target == target && armed->settings == settings && armed->source == source) return;
    disposeArmedCaptureEngine();
    auto engine = std::make_shared<Engine>(target, std::move(source), settings);
    // The slot keeps the engine alive between timer callbacks, which hold it only weakly.
    armedSlot() = engine;
    startTransitCaptureEngine(engine);
    return;
  }
  if (armedSlot()) disposeArmedCaptureEngine();
}

}  // namespace orvane::aerospace
