#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"
#include "camera/capture/core/capture_run_summary.h"
#include "camera/capture/core/capture_schedule.h"
#include "camera/capture/core/interval_shoot_phase.h"
#include "camera/connections/camera_clock.h"
#include "platform/core/listener_handle.h"

namespace orvane::camera {

// After this many failed frames in a row the run ends idle with the error.
inline constexpr int kMaxConsecutiveFrameFailures = 5;
// The run's tick.
inline constexpr std::chrono::milliseconds kCaptureRunTick{200};
// Time the camera gets to report the last capture before a stopped run that
// counts by the camera is summed up.
inline constexpr std::chrono::milliseconds kDeferredSummaryDelay{800};

// Runs one interval series at a time on the connected camera and keeps its
// countdown, progress and summary. The camera is reached through three
// functions that the connection manager provides; time and timers come from
// the camera clock, which tests move by hand. UI loop only; made with make_shared (frames in flight keep
// it alive). Listeners hear every change until it is disposed.
class CaptureRunController : public std::enable_shared_from_this<CaptureRunController> {
 public:
  // The camera's completed-capture count, none when the camera is not counted.
  using CaptureCountReader = std::function<std::optional<std::int64_t>()>;
  // Fires one frame with a press duration; throws when the frame failed.
  using Trigger = std::function<QCoro::Task<>(base::Duration press)>;
  // Gives the capture-run lease back.
  using LeaseRelease = std::function<void()>;

  // Without a clock the loop's camera clock.
  CaptureRunController(CaptureCountReader captureCount, Trigger trigger, LeaseRelease releaseLease,
                       CameraClock* clock = nullptr);
  CaptureRunController(const CaptureRunController&) = delete;
  CaptureRunController& operator=(const CaptureRunController&) = delete;

  const CaptureCountReader captureCountReader;
  const Trigger trigger;
  const LeaseRelease leaseRelease;
  CameraClock& clock;

  CaptureSchedule schedule;
  IntervalShootPhase phase = IntervalShootPhase::idle;
  std::unique_ptr<CameraTimer> tickTimer;
  std::optional<base::DateTime> nextFireTime;
  std::int64_t framesDone = 0;
  std::int64_t triggersFired = 0;
  // Set when frames are counted by the camera.
  std::optional<std::int64_t> captureCountAtStart;
  int consecutiveFailures = 0;
  // Frames dropped this run.
  int failuresThisRun = 0;
  base::DateTime runStart;
  std::optional<CaptureRunSummary> summary;
  std::optional<std::string> lastError;
  // +1 at every start and every end of a run.
  std::int64_t runGeneration = 0;
  // The ended run whose summary is still to be built.
  std::optional<std::int64_t> pendingSummaryGeneration;
  bool frameInFlight = false;
  bool disposed = false;
  // Seconds to the next frame, or seconds of the running exposure.
  std::optional<std::int64_t> countdown;
  // Start of the running frame when the exposure is 1 s or more.
  std::optional<base::DateTime> exposureStart;
  // The one-shot timers of a short gap and of a deferred summary.
  std::unique_ptr<CameraTimer> gapTimer, summaryTimer;

  // The clock's now, UTC.
  base::DateTime now() const;
  bool countedByCamera() const { return captureCountAtStart.has_value(); }
  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  // Tells the listeners, unless disposed.
  void notify();

 private:
  platform::ListenerList<> listeners_;
};

// Starts a run of `schedule`: waiting for its start, the 0.2 s tick running,
// one tick at once.
void startCaptureRun(const std::shared_ptr<CaptureRunController>& controller, const CaptureSchedule& schedule);
// Ends a running run idle; its summary is built now, or once the frame in
// flight ends or the camera had time to count it. Nothing when idle or
// finished.
void stopCaptureRun(CaptureRunController& controller);
// One 0.2 s tick: follows the camera's count, updates the countdown and
// fires the frame that is due.
void captureRunTick(const std::shared_ptr<CaptureRunController>& controller);
// Fires one frame and moves the run on by its outcome.
QCoro::Task<> fireCaptureFrame(std::shared_ptr<CaptureRunController> controller);
// The pause after a frame; its one-shot timer fires the next frame at its
// planned instant.
void enterCaptureGap(CaptureRunController& controller, std::int64_t runGeneration);
// Ends the run finished (target reached) with its summary.
void finishCaptureRun(CaptureRunController& controller);
// Stops the tick and clears next fire time, countdown and exposure start.
void cancelCaptureTimers(CaptureRunController& controller);
// Recounts frames from the camera; whether frames done changed.
bool refreshFramesFromCamera(CaptureRunController& controller);
// The frame count is 1 or more and frames done reached it.
bool captureTargetReached(const CaptureRunController& controller);
// The summary of the run so far, ending now.
CaptureRunSummary buildCaptureRunSummary(const CaptureRunController& controller,
                                         std::optional<std::string> error = std::nullopt);
// Builds the summary of a stopped run: after kDeferredSummaryDelay when the
// camera counts the frames, else at once.
void scheduleDeferredSummary(CaptureRunController& controller);

// The run waits for its first frame, fires or pauses between frames.
bool captureRunActive(const CaptureRunController& controller);
// Seconds to the next frame for display: none without a next fire time,
// while firing and during a gap under 1 s.
std::optional<std::int64_t> captureRunCountdown(const CaptureRunController& controller);
// Frames done / frame count in 0..1; none when unlimited.
std::optional<double> captureRunProgress(const CaptureRunController& controller);
// A finished run goes idle.
void acknowledgeCaptureRunFinished(CaptureRunController& controller);
// Stops every timer, gives the lease back and never notifies again.
void disposeCaptureRunController(CaptureRunController& controller);

}  // namespace orvane::camera
