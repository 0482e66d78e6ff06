/*
 * Closes the loop between a fired frame and the exposure ramp. armScheduleFeedback prepares the
 * camera before a shot and leaves a plan in the ramp; scheduleFeedback later takes up that plan,
 * fetches the picture and has it metered, which ends in a new ramp decision. Both are coroutines
 * that can outlive the run, the connection or the ramp itself, so each takes a FeedbackGuard
 * before awaiting and checks it afterwards. The ramp holds the shared state: the plan, the busy
 * flag, the source and the timings.
 */
#include "planning/eclipse_planner/sequence/schedule_auto_exposure_feedback.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/core/capture_feedback_rules.h"
#include "planning/exposure/exposure_frame_analysis.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

using camera::CameraShootController;
using Status = ScheduleAutoExposureStatus;

// What the feedback noted of the run and the camera before an await.
struct FeedbackGuard {
  // A weak pointer lets the guard notice the ramp's end without prolonging its life.
  std::weak_ptr<const void> ramp;
  int runGeneration = 0;
  std::string sourceKey;
  std::int64_t connectionGeneration = 0;

  static FeedbackGuard of(const ExposureRampController& ramp, const CameraShootController& source) {
    return {ramp.lifetime(), ramp.generation(), source.cameraKey(), source.connectionGeneration()};
  }
  bool rampAlive() const { return !ramp.expired(); }
  // The ramp is alive, on, and still in the generation of the run.
  bool runCurrent(const ExposureRampController& r) const {
    // rampAlive comes first so that the short circuit keeps a destroyed ramp from being read
    // through the reference.
    return rampAlive() && r.enabled() && r.isCurrentGeneration(runGeneration);
  }
  bool sourceUnchanged(const CameraShootController& source) const {
    // Both parts must match: the same camera key under a new connection generation counts as
    // changed.
    return source.cameraKey() == sourceKey && source.connectionGeneration() == connectionGeneration;
  }
};

void releaseSource(ExposureRampController& ramp, const CameraShootController& source) {
  // Clears the pointer only while it still names this source, so one set since for another
  // controller is left alone.
  if (ramp.feedbackSource == &source) ramp.feedbackSource = nullptr;
}

std::int64_t elapsedMs(const CameraShootController& source, std::int64_t startMicros) {
  return (source.clock().nowMicros() - startMicros) / 1000;
}

CameraExposure cameraExposureOf(const common::ExposureSetting& setting) {
  return {static_cast<int>(setting.iso), setting.fNumber, setting.shutterSeconds};
}

double epochSeconds(const base::DateTime& time) { return static_cast<double>(time.microsecondsSinceEpoch()) / 1e6; }

// Ends a feedback whose fetch or metering threw: quietly when the run is no
// longer current, else with the error as the code.
void noteMeterFailure(ExposureRampController& ramp, const FeedbackGuard& guard, const std::string& error) {
  if (!guard.runCurrent(ramp)) return;
  platform::logLine("schedule AE: meter failed — " + error);
  ramp.showFeedbackStatus(Status::feedbackUnavailable, error);
}

// Meters the fetched picture and hands the result to the meter.
void meterPicture(ExposureRampController& ramp, const FeedbackGuard& guard, std::vector<std::uint8_t> bytes,
                  const ShotRecord& shot, ScheduleFeedbackPhase phase, std::int64_t feedbackMs) {
  const QByteArray picture(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  try {
    // The targets are those of the moment the shot was fired, not of the moment its picture
    // arrived.
    const ExposureFrameReading reading =
        analyseExposureFrame(picture, ramp.meterTargetsFor(epochSeconds(shot.firedAt)));
    // An unreadable picture leaves before the timing, the last photo and the meter result are
    // updated, so the earlier values stay.
    if (!reading.analysis) {
      noteUndecodablePreview(ramp.meter);
      ramp.showFeedbackStatus(Status::unreadable, ramp.meter.statusText);
      return;
    }
    const FrameExposureAnalysis& analysis = *reading.analysis;
    const std::optional<int> slowest = ramp.measuredPhotoReturnMs();
    // The stored time is what armScheduleFeedback later holds against the frame interval, so one
    // slow return can affect whether later frames are metered.
    ramp.setMeasuredPhotoReturnMs(static_cast<int>(
        camera::slowestCaptureFeedbackMs(std::optional<double>(slowest), static_cast<double>(feedbackMs))));
    ramp.setLastPhoto(std::string(picture.constData(), static_cast<std::size_t>(picture.size())),
                      QSize(analysis.width, analysis.height));
    ramp.lastMeterResult = analysis;
    // The meter gets the ramp's current priorities before the two calls below, which work from the
    // meter's copy.
    ramp.meter.priorities = ramp.priorities();
    countDarkForeground(ramp.meter.foreground, analysis, ramp.meter.priorities);
    // Carries both the planned and the applied exposure, and the step is run on the applied one.
    // shot.applied has a value here because scheduleFeedback returns early without it.
    const SchedulePhoto photo{cameraExposureOf(shot.target), epochSeconds(shot.firedAt),
                              cameraExposureOf(*shot.applied)};
    runAdaptiveExposureStep(ramp.meter, analysis, *photo.sentExposure, phase, photo);
    ramp.takeMeterDecision();
  } catch (const std::exception& error) {
    noteMeterFailure(ramp, guard, error.what());
  }
}

}  // namespace

QCoro::Task<> armScheduleFeedback(ExposureRampController& ramp, camera::AstroCaptureSource& source,
                                  common::ExposureSetting frame, std::optional<std::int64_t> intervalMs, bool force) {
  // The old plan goes before any early return, so a frame that is not armed can't be metered under
  // the plan of an earlier one.
  ramp.armedFeedback.reset();
  // Fixed frames and bracket steps are not metered, and nothing is armed while an earlier picture
  // is still being read.
  if (!ramp.enabled() || ramp.feedbackBusy || frame.fixed || frame.bracketStep) co_return;
  auto* controller = dynamic_cast<CameraShootController*>(&source);
  if (!controller || !controller->canFetchCaptures()) {
    ramp.showFeedbackStatus(Status::feedbackUnavailable, camera::kCaptureFetchUnavailable);
    co_return;
  }
  // Without an interval there is nothing to compare with, and force skips the check. Otherwise the
  // slowest return measured so far decides whether the feedback fits between frames.
  if (intervalMs && !force) {
    const std::optional<int> slowest = ramp.measuredPhotoReturnMs();
    if (!camera::captureFeedbackFitsInterval(std::optional<double>(slowest), *intervalMs)) {
      ramp.showFeedbackStatus(Status::feedbackCadenceLimited, camera::kCaptureFeedbackExceedsInterval);
      co_return;
    }
  }
  const FeedbackGuard guard = FeedbackGuard::of(ramp, *controller);
  ramp.feedbackSource = controller;
  ramp.showFeedbackStatus(Status::preparingFeedback);

  const std::int64_t started = controller->clock().nowMicros();
  bool armed = false;
  // The error is carried out of the catch block so that the ramp's lifetime is checked before the
  // ramp is told about it.
  std::optional<std::string> failure;
  try {
    armed = co_await controller->armCaptureFetch();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Must stay the first step after the await: everything below writes to the ramp.
  if (!guard.rampAlive()) co_return;
  // Kept for scheduleFeedback, which adds it to the fetch time; arming for 200 ms and fetching for
  // 900 ms count as 1100 ms.
  ramp.armMs = elapsedMs(*controller, started);
  if (failure) {
    releaseSource(ramp, *controller);
    if (!guard.runCurrent(ramp)) co_return;
    platform::logLine("schedule AE: arm failed — " + *failure);
    ramp.showFeedbackStatus(Status::feedbackUnavailable, *failure);
    co_return;
  }
  // Arming may have succeeded, but for a run or connection that is gone, so no plan is stored and
  // no status shown.
  if (!guard.runCurrent(ramp) || !guard.sourceUnchanged(*controller)) {
    releaseSource(ramp, *controller);
    co_return;
  }
  if (armed) {
    // The plan records what scheduleFeedback must find unchanged, down to the frame's time.
    // feedbackSource stays set in this branch, as the fetch is still to come.
    ramp.armedFeedback =
        ArmedFeedbackPlan{guard.runGeneration, controller, guard.sourceKey, guard.connectionGeneration, frame.time};
    ramp.showFeedbackStatus(Status::planned);
  } else {
    releaseSource(ramp, *controller);
    ramp.showFeedbackStatus(Status::feedbackUnavailable);
  }
}

QCoro::Task<> scheduleFeedback(ExposureRampController& ramp, camera::AstroCaptureSource& source, ShotRecord shot,
                               ScheduleFeedbackPhase phase) {
  if (!ramp.enabled() || !ramp.armedFeedback || ramp.feedbackBusy || !shot.applied) co_return;
  // This reference points into the ramp's optional and must not be used once armedFeedback is
  // reset below.
  const ArmedFeedbackPlan& plan = *ramp.armedFeedback;
  auto* controller = dynamic_cast<CameraShootController*>(&source);
  // A plan armed before the ramp started over belongs to a run that ended.
  if (!controller || plan.source != controller || !ramp.isCurrentGeneration(plan.runGeneration) ||
      controller->cameraKey() != plan.sourceKey || controller->connectionGeneration() != plan.connectionGeneration ||
      plan.frameTime.microsecondsSinceEpoch() != shot.target.time.microsecondsSinceEpoch())
    co_return;

  const FeedbackGuard guard = FeedbackGuard::of(ramp, *controller);
  // The plan is used up before the await, so it serves one fetch at most.
  ramp.armedFeedback.reset();
  // Held across the await: a second call of either coroutine returns early while it is set.
  ramp.feedbackBusy = true;
  ramp.feedbackSource = controller;
  ramp.showFeedbackStatus(Status::readingFeedback);
  const std::int64_t started = controller->clock().nowMicros();

  std::optional<std::vector<std::uint8_t>> picture;
  std::optional<std::string> failure;
  try {
    picture = co_await controller->fetchFeedbackCapture();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // With the ramp gone there is no flag or source left to reset, so leaving here skips the cleanup
  // below.
  if (!guard.rampAlive()) co_return;
  const std::int64_t feedbackMs = ramp.armMs + elapsedMs(*controller, started);

  if (failure) {
    noteMeterFailure(ramp, guard, *failure);
  } else if (guard.runCurrent(ramp) && guard.sourceUnchanged(*controller)) {
    if (!picture) {
      noteMissingPreview(ramp.meter);
      ramp.showFeedbackStatus(Status::feedbackUnavailable, camera::kCaptureFeedbackMissing);
    } else {
      meterPicture(ramp, guard, std::move(*picture), shot, phase, feedbackMs);
    }
  }
  // Shared by the failed, missing, dropped and metered outcomes. Without it the busy flag would
  // stay set and block later feedback; listeners are told last, when the flag is already clear.
  releaseSource(ramp, *controller);
  ramp.feedbackBusy = false;
  ramp.notifyListeners();
}

}  // namespace orvane::planning
