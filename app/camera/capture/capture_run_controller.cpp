/*
 * Drives an interval series as a state machine: waiting, then firing and gap in turn, until the
 * run ends finished or idle. The repeating tick fires the first frame; later ones come from a
 * one-shot gap timer or from the tick, and the first to act sets the phase to firing, which shuts
 * the other out. Starting, stopping, finishing and failing out each raise runGeneration, so a
 * frame or timer callback left from an ended run finds a different number and cannot move a newer
 * run on.
 */
#include "camera/capture/capture_run_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

// A negative gap becomes a wait of 0, so the clock is never given a negative time.
std::chrono::milliseconds clockTime(base::Duration d) {
  return std::chrono::milliseconds(std::max<std::int64_t>(0, d.inMilliseconds()));
}

// The controller owns this timer, so the callback holds only a weak pointer; a shared one would
// form a cycle and keep the controller alive.
void armTick(const std::shared_ptr<CaptureRunController>& controller) {
  std::weak_ptr<CaptureRunController> weak = controller;
  controller->tickTimer = controller->clock.start(kCaptureRunTick, true, [weak] {
    auto c = weak.lock();
    if (!c || c->disposed || !c->tickTimer) return;
    captureRunTick(c);
  });
}

// Ends the run idle after too many failed frames in a row.
void endRunAfterFailures(CaptureRunController& c, const std::string& error) {
  c.lastError = error;
  c.summary = buildCaptureRunSummary(c, error);
  cancelCaptureTimers(c);
  ++c.runGeneration;
  c.phase = IntervalShootPhase::idle;
  c.notify();
  c.leaseRelease();
}

// Failed frames below the limit come through here too. They leave framesDone as it was, so a
// dropped frame is made up by a further one after the gap.
void finishOrEnterGap(CaptureRunController& c, std::int64_t generation) {
  if (captureTargetReached(c)) {
    finishCaptureRun(c);
  } else {
    enterCaptureGap(c, generation);
  }
}

}  // namespace

// The clock is kept by reference, so one passed in must outlive the controller.
CaptureRunController::CaptureRunController(CaptureCountReader captureCount, Trigger trigger_,
                                           LeaseRelease releaseLease, CameraClock* clock_)
    : captureCountReader(std::move(captureCount)),
      trigger(std::move(trigger_)),
      leaseRelease(std::move(releaseLease)),
      clock(clock_ ? *clock_ : loopCameraClock()) {}

base::DateTime CaptureRunController::now() const {
  return base::DateTime::fromMicrosecondsSinceEpoch(clock.nowMicros(), true);
}

void CaptureRunController::notify() {
  if (!disposed) listeners_.notify();
}

// Leaves the gap and summary timers armed. Callers that start or end a run also raise
// runGeneration, which makes those callbacks return without effect; disposal resets both timers
// itself.
void cancelCaptureTimers(CaptureRunController& c) {
  c.tickTimer.reset();
  c.nextFireTime.reset();
  c.countdown.reset();
  c.exposureStart.reset();
}

// Frames are the camera's count minus the count at the start: 120 at the start and 123 now give 3,
// and a count below the start gives 0. False also covers a camera that gives no count, and then
// framesDone stays as it was.
bool refreshFramesFromCamera(CaptureRunController& c) {
  if (!c.captureCountAtStart) return false;
  const std::optional<std::int64_t> count = c.captureCountReader();
  if (!count) return false;
  const std::int64_t frames = std::max<std::int64_t>(0, *count - *c.captureCountAtStart);
  if (frames == c.framesDone) return false;
  c.framesDone = frames;
  return true;
}

bool captureTargetReached(const CaptureRunController& c) {
  return c.schedule.frameCount >= 1 && c.framesDone >= c.schedule.frameCount;
}

CaptureRunSummary buildCaptureRunSummary(const CaptureRunController& c, std::optional<std::string> error) {
  return buildCaptureRunSummary(c.schedule, c.framesDone, c.runStart, c.now(), std::move(error));
}

void startCaptureRun(const std::shared_ptr<CaptureRunController>& controller, const CaptureSchedule& schedule) {
  CaptureRunController& c = *controller;
  cancelCaptureTimers(c);
  ++c.runGeneration;
  // Without this, a frame still in flight from a stopped run would write its summary into the new
  // run.
  c.pendingSummaryGeneration.reset();
  c.schedule = schedule;
  c.framesDone = 0;
  c.triggersFired = 0;
  // This reading decides how the whole run counts: with a value, frames come from the camera's
  // count; without one, each trigger that succeeds adds one.
  c.captureCountAtStart = c.captureCountReader();
  c.consecutiveFailures = 0;
  c.failuresThisRun = 0;
  c.lastError.reset();
  c.countdown.reset();
  const base::DateTime now = c.now();
  c.runStart = now;
  c.summary.reset();
  c.nextFireTime = captureStartTime(schedule, now);
  c.phase = IntervalShootPhase::waiting;
  armTick(controller);
  c.notify();
  // A start that is already due, such as a delay of 0, fires now instead of waiting for the first
  // 200 ms tick.
  captureRunTick(controller);
}

void captureRunTick(const std::shared_ptr<CaptureRunController>& controller) {
  CaptureRunController& c = *controller;
  if (c.disposed) return;
  if (c.phase != IntervalShootPhase::firing) {
    // The camera may report a capture only after the gap has begun, so the target can be reached
    // here between frames.
    if (c.countedByCamera() && refreshFramesFromCamera(c)) {
      if (captureTargetReached(c)) {
        finishCaptureRun(c);
        return;
      }
      c.notify();
    }
    if (c.nextFireTime) {
      const base::DateTime now = c.now();
      if (now.isBefore(*c.nextFireTime)) {
        const std::int64_t seconds = secondsUntil(now, *c.nextFireTime);
        // Listeners hear only a change of the whole second, not each of the five ticks in it.
        if (c.countdown != seconds) {
          c.countdown = seconds;
          c.notify();
        }
      } else {
        platform::runDetached(fireCaptureFrame(controller));
      }
    }
    return;
  }
  if (c.exposureStart) {
    const std::int64_t seconds = elapsedExposureSeconds(*c.exposureStart, c.now(), c.schedule.exposureSeconds);
    if (c.countdown != seconds) {
      c.countdown = seconds;
      c.notify();
    }
  }
}

// The controller is taken by value so that the coroutine itself keeps it alive while the trigger
// is awaited.
QCoro::Task<> fireCaptureFrame(std::shared_ptr<CaptureRunController> controller) {
  CaptureRunController& c = *controller;
  // Counts once more right before firing, so that a capture reported since the last tick does not
  // lead to one frame too many.
  refreshFramesFromCamera(c);
  if (captureTargetReached(c)) {
    finishCaptureRun(c);
    co_return;
  }
  // Taken before the await, since the run may be stopped or restarted while the trigger is
  // pending.
  const std::int64_t generation = c.runGeneration;
  c.phase = IntervalShootPhase::firing;
  c.nextFireTime.reset();
  c.notify();
  if (c.schedule.exposureSeconds >= 1) c.exposureStart = c.now();
  ++c.triggersFired;
  c.frameInFlight = true;
  std::optional<std::string> failure;
  try {
    co_await c.trigger(capturePressDuration(c.schedule));
  } catch (const std::exception& error) {
    failure = error.what();
  }
  c.frameInFlight = false;

  if (generation != c.runGeneration) {
    // Stopped or restarted meanwhile: the frame only completes the summary of
    // the run it belonged to.
    if (c.pendingSummaryGeneration != generation) co_return;
    c.pendingSummaryGeneration.reset();
    if (!failure && !c.countedByCamera()) ++c.framesDone;
    scheduleDeferredSummary(c);
    co_return;
  }
  if (!failure) {
    c.consecutiveFailures = 0;
    // A trigger that succeeds does not raise the number by itself here; if the camera has not
    // counted the frame yet, a later tick picks it up.
    if (c.countedByCamera()) {
      refreshFramesFromCamera(c);
    } else {
      ++c.framesDone;
    }
    finishOrEnterGap(c, generation);
    co_return;
  }
  ++c.consecutiveFailures;
  ++c.failuresThisRun;
  platform::logLine("ridizu: interval frame failed (" + std::to_string(c.consecutiveFailures) + " in a row, " +
                    std::to_string(c.failuresThisRun) + " dropped this run) — " + *failure);
  // With a limit of 5, four failures in a row still lead to another try and the fifth ends the
  // run; one success sets the row back to 0.
  if (c.consecutiveFailures < kMaxConsecutiveFrameFailures) {
    finishOrEnterGap(c, generation);
  } else {
    endRunAfterFailures(c, *failure);
  }
}

void enterCaptureGap(CaptureRunController& c, std::int64_t runGeneration) {
  const base::Duration gap = captureGap(c.schedule);
  // The gap runs from the end of the last frame, not from its start.
  const base::DateTime next = c.now().add(gap);
  c.nextFireTime = next;
  c.phase = IntervalShootPhase::gap;
  c.countdown.reset();
  c.notify();
  // Its own timer fires the frame at the planned instant; the 200 ms tick
  // would make a long gap's frame up to a tick late.
  std::weak_ptr<CaptureRunController> weak = c.weak_from_this();
  // The planned time is compared as well as the generation, because a timer left from an earlier
  // gap of the same run would pass the generation check.
  c.gapTimer = c.clock.start(clockTime(gap), false, [weak, runGeneration, next] {
    auto controller = weak.lock();
    if (!controller || controller->disposed || controller->runGeneration != runGeneration ||
        controller->phase != IntervalShootPhase::gap || controller->nextFireTime != next) {
      return;
    }
    platform::runDetached(fireCaptureFrame(controller));
  });
}

void finishCaptureRun(CaptureRunController& c) {
  c.summary = buildCaptureRunSummary(c);
  cancelCaptureTimers(c);
  ++c.runGeneration;
  c.phase = IntervalShootPhase::finished;
  c.notify();
  c.leaseRelease();
}

void stopCaptureRun(CaptureRunController& c) {
  // A finished run has its summary and gave its lease back already; building
  // it again would move its end to now.
  if (c.phase == IntervalShootPhase::idle || c.phase == IntervalShootPhase::finished) return;
  // The final count is still open while a frame is in flight, or while the camera may yet report
  // its last capture.
  const bool deferred = c.frameInFlight || c.countedByCamera();
  c.summary = deferred ? std::nullopt : std::optional(buildCaptureRunSummary(c));
  // Must come before the generation is raised, since the frame in flight compares this with the
  // number it started under.
  c.pendingSummaryGeneration = c.runGeneration;
  cancelCaptureTimers(c);
  ++c.runGeneration;
  c.phase = IntervalShootPhase::idle;
  c.notify();
  c.leaseRelease();
  // With a frame in flight, fireCaptureFrame schedules the summary once the trigger returns.
  if (deferred && !c.frameInFlight) scheduleDeferredSummary(c);
}

void scheduleDeferredSummary(CaptureRunController& c) {
  if (!c.countedByCamera()) {
    if (c.disposed) return;
    c.summary = buildCaptureRunSummary(c);
    c.notify();
    return;
  }
  std::weak_ptr<CaptureRunController> weak = c.weak_from_this();
  // This is the number after the stop, so a new run started within the delay voids the callback
  // and keeps its own frames and summary.
  const std::int64_t generation = c.runGeneration;
  c.summaryTimer = c.clock.start(kDeferredSummaryDelay, false, [weak, generation] {
    auto controller = weak.lock();
    if (!controller || controller->disposed || controller->runGeneration != generation) return;
    refreshFramesFromCamera(*controller);
    controller->summary = buildCaptureRunSummary(*controller);
    controller->notify();
  });
}

bool captureRunActive(const CaptureRunController& c) {
  return c.phase == IntervalShootPhase::waiting || c.phase == IntervalShootPhase::firing ||
         c.phase == IntervalShootPhase::gap;
}

std::optional<std::int64_t> captureRunCountdown(const CaptureRunController& c) {
  if (!c.nextFireTime || c.phase == IntervalShootPhase::firing) return std::nullopt;
  // Seconds are rounded up, so a 400 ms gap would otherwise flash a 1 between frames.
  if (c.phase == IntervalShootPhase::gap && captureGap(c.schedule) < base::Duration::seconds(1)) return std::nullopt;
  return secondsUntil(c.now(), *c.nextFireTime);
}

// The camera's count can pass the plan, so 12 frames of 10 still give 1.0.
std::optional<double> captureRunProgress(const CaptureRunController& c) {
  if (c.schedule.frameCount < 1) return std::nullopt;
  return std::clamp(static_cast<double>(c.framesDone) / static_cast<double>(c.schedule.frameCount), 0.0, 1.0);
}

void acknowledgeCaptureRunFinished(CaptureRunController& c) {
  if (c.phase != IntervalShootPhase::finished) return;
  c.phase = IntervalShootPhase::idle;
  c.notify();
}

// The disposed flag is set first, so nothing that follows can reach the listeners. The lease is
// given back even when an ended run has already done so.
void disposeCaptureRunController(CaptureRunController& c) {
  c.disposed = true;
  cancelCaptureTimers(c);
  c.gapTimer.reset();
  c.summaryTimer.reset();
  c.leaseRelease();
}

}  // namespace orvane::camera
