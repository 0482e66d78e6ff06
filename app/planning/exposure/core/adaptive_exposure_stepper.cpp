/*
 * Drives the exposure of a running schedule from its own photos, with all state held in the
 * stepper passed in. For each metered photo, a step first checks whether the previous change
 * reached the camera, then tracks the subjects, solves a target, adds the user's bias, smooths the
 * correction and asks the feedback loop for a decision. The decision sets the status, the text and
 * the pending flag that the next photo resolves. Photos that could not be metered go through the
 * note functions instead, and a reset clears what was learned but keeps the user's choices.
 */
#include "planning/exposure/core/adaptive_exposure_stepper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane::planning {

namespace {

constexpr double kAppliedChangeMinimum = 1.0 / 24;  // EV; smaller changes count as not applied

// A photo's time (seconds since the epoch) as the UTC instant the frame tracker keeps.
base::DateTime photoInstant(double timeSeconds) {
  return base::DateTime::fromMicrosecondsSinceEpoch(std::llround(timeSeconds * 1e6), true);
}

std::string threeDecimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Copies the status and text as they stand, so call it only after both are set for the photo; a
// missing text is stored as empty.
void appendEntry(AdaptiveExposureStepper& s, double time) {
  s.history.push_back({time, s.status, s.statusText.value_or(std::string())});
}

// Touches only the status and its text; the loop and any pending step stay as they were.
void stopWithVerdict(AdaptiveExposureStepper& s, MeteringReliability verdict) {
  s.status = statusFromVerdict(verdict);
  s.statusText = meteringReliabilityName(verdict);
}

}  // namespace

const char* meteringReliabilityName(MeteringReliability verdict) {
  switch (verdict) {
    case MeteringReliability::none: return "none";
    case MeteringReliability::smoothing: return "smoothing";
    case MeteringReliability::subjectUnlocated: return "subjectUnlocated";
    case MeteringReliability::subjectTooSmall: return "subjectTooSmall";
    case MeteringReliability::targetsConflict: return "targetsConflict";
    case MeteringReliability::measurementUnreliable: return "measurementUnreliable";
  }
  return "none";
}

ScheduleAutoExposureStatus statusFromVerdict(MeteringReliability verdict) {
  switch (verdict) {
    case MeteringReliability::none: return ScheduleAutoExposureStatus::adjustedFromPhoto;
    case MeteringReliability::smoothing: return ScheduleAutoExposureStatus::smoothing;
    case MeteringReliability::subjectUnlocated: return ScheduleAutoExposureStatus::subjectUnlocated;
    case MeteringReliability::subjectTooSmall: return ScheduleAutoExposureStatus::subjectTooSmall;
    case MeteringReliability::targetsConflict: return ScheduleAutoExposureStatus::targetsConflict;
    case MeteringReliability::measurementUnreliable: return ScheduleAutoExposureStatus::unreadable;
  }
  return ScheduleAutoExposureStatus::unreadable;
}

std::string feedbackDecisionText(const FeedbackDecision& d) {
  switch (d.kind) {
    case FeedbackDecision::Kind::blocked: return std::string("blocked: ") + exposureBlockName(d.block);
    case FeedbackDecision::Kind::arrived: return "arrived at " + threeDecimals(d.value) + "EV";
    case FeedbackDecision::Kind::step: return "step " + threeDecimals(d.value) + " stops";
    case FeedbackDecision::Kind::hold: return "hold (" + d.holdText + ")";
  }
  return {};
}

void setExposureBias(AdaptiveExposureStepper& stepper, double ev) {
  // A NaN or infinite value leaves the previous bias in place; clamping alone would let NaN
  // through into every later correction.
  if (std::isfinite(ev)) stepper.evBias = std::clamp(ev, -3.0, 3.0);
}

// The enabled flag, bias, priorities, sun tolerance and camera callback survive. Clearing the
// applied offset makes the next photo a fresh baseline, so exposures of two sessions are never
// compared.
void resetAdaptiveExposureStepper(AdaptiveExposureStepper& s) {
  ++s.sessionNumber;
  s.loop = ExposureFeedbackLoop{};
  s.lastBlock.reset();
  s.statusText.reset();
  s.appliedOffset.reset();
  s.stepPending = false;
  s.unreadablePhotos = 0;
  s.foreground = DarkForegroundCounters{};
  s.trackedSubjects.clear();
  s.subjectRegions.clear();
  s.regionFirstUsedSeconds.clear();
  s.history.clear();
  s.shotTiming = ShotTimingTracker{};
  s.status = s.enabled ? ScheduleAutoExposureStatus::planned : ScheduleAutoExposureStatus::disabled;
}

// Asks the camera for an exposure a third of a stop further and checks whether it differs from the
// one sent. A positive offset means more light and thus a lower EV100, hence the minus: sent at EV
// 10 with a positive offset, it asks for about 9.67. A sum of zero counts as towards more light.
bool cameraAtExposureLimit(const AdaptiveExposureStepper& s, const CameraExposure& sent) {
  const double direction = s.loop.offset + s.evBias >= 0 ? 1.0 : -1.0;
  // Without a camera to ask, no exposure can be had: at the limit.
  if (!s.exposureForEv) return true;
  const std::optional<CameraExposure> next = s.exposureForEv(exposureEv100(sent) - direction / 3.0);
  if (!next) return true;
  if (next->iso != sent.iso) return false;
  if (std::abs(next->fNumber - sent.fNumber) >= 0.05) return false;
  // A third of a stop by shutter alone is a factor of about 1.26, so a ratio within 3% means the
  // shutter did not really move either.
  return std::abs(next->shutterSeconds / sent.shutterSeconds - 1) < 0.03;
}

void trackAppliedOffset(AdaptiveExposureStepper& s, const CameraExposure& sent, const CameraExposure& reference) {
  const double offset = exposureEv100(reference) - exposureEv100(sent);
  const std::optional<double> previous = s.appliedOffset;
  // Stored before the early return, so that photos without a pending step still update the
  // baseline for the next comparison.
  s.appliedOffset = offset;
  if (!s.stepPending || !previous) return;
  // Current minus previous: a step towards more light shows as a positive change, the sign
  // the loop's wait and gain learning compare against the fall of the error.
  const double change = offset - *previous;
  // From 0.50 to 0.83 EV the change is 0.33 and the step counts as applied. From 0.50 to 0.51 it
  // does not, and the loop is also told whether the camera had room left.
  if (std::abs(change) >= kAppliedChangeMinimum)
    noteAppliedStep(s.loop, change);
  else
    noteStepNotApplied(s.loop, cameraAtExposureLimit(s, sent));
  s.stepPending = false;
}

void runAdaptiveExposureStep(AdaptiveExposureStepper& s, const FrameExposureAnalysis& analysis,
                             const CameraExposure& sent, ScheduleFeedbackPhase phase, const SchedulePhoto& photo) {
  // Must come before the decision below sets the pending flag again, or the new step would be
  // judged by a photo taken before it. Being first, it also records the offset when no target can
  // be solved.
  trackAppliedOffset(s, sent, photo.referenceExposure);
  const double sentEv = exposureEv100(sent);
  const FrameExposureAnalysis tracked = trackProtectedSubjects(s.trackedSubjects, analysis, sentEv, photo.timeSeconds);

  ExposureTarget target = solveExposureTarget(tracked, s.priorities, s.sunClippingTolerance);
  if (!target.solved) {
    stopWithVerdict(s, target.verdict);
    return;
  }

  double bias = s.evBias;
  // A brightening bias may use only the highlight headroom: 1.5 EV with 0.4 of headroom adds 0.4.
  // A darkening bias is not limited, and a clipped subject gets no bias at all.
  if (bias > 0 && std::isfinite(target.highlightHeadroom)) bias = std::min(bias, target.highlightHeadroom);
  if (!target.subjectClipped) target.correction += bias;

  const ExposureTarget smoothed = trackCorrection(s.shotTiming, photoInstant(photo.timeSeconds), target, phase, sentEv,
                                                  exposureEv100(photo.referenceExposure));
  if (!smoothed.solved) {
    stopWithVerdict(s, smoothed.verdict);
    appendEntry(s, photo.timeSeconds);
    return;
  }

  std::optional<double> cap;
  // Outside preparation the loop gets the size of the correction as its cap, so -0.4 EV gives 0.4.
  // During preparation, or with a clipped subject, no cap is passed.
  if (phase != ScheduleFeedbackPhase::preparation && !smoothed.subjectClipped) cap = std::abs(smoothed.correction);
  const FeedbackDecision d = decideExposureStep(s.loop, smoothed.correction, smoothed.clippingSeverity, cap);
  switch (d.kind) {
    case FeedbackDecision::Kind::step:
      // Resolved by the offset check of a later photo. The step is dated by the photo that caused
      // it, not by the current clock.
      s.stepPending = true;
      s.shotTiming.lastStepAt = photoInstant(photo.timeSeconds);
      s.lastBlock.reset();
      s.status = smoothed.verdict == MeteringReliability::targetsConflict || (smoothed.subjectClipped && s.evBias > 0)
                     ? ScheduleAutoExposureStatus::targetsConflict
                     : ScheduleAutoExposureStatus::adjustedFromPhoto;
      break;
    case FeedbackDecision::Kind::arrived:
      s.lastBlock.reset();
      s.status = ScheduleAutoExposureStatus::adjustedFromPhoto;
      break;
    case FeedbackDecision::Kind::blocked:
      s.lastBlock = d.block;
      s.status = d.block == ExposureBlock::atRangeLimit ? ScheduleAutoExposureStatus::atRampingLimit
                                                         : ScheduleAutoExposureStatus::unreadable;
      break;
    case FeedbackDecision::Kind::hold:
      // Unlike a step or an arrival, a hold leaves the last block in place.
      s.status = ScheduleAutoExposureStatus::smoothing;
      break;
  }
  // These verdicts override the status chosen above, even a blocked one, while the text below
  // still describes the loop's decision.
  if (smoothed.verdict == MeteringReliability::targetsConflict ||
      smoothed.verdict == MeteringReliability::subjectUnlocated)
    s.status = statusFromVerdict(smoothed.verdict);
  s.statusText = feedbackDecisionText(d);
  appendEntry(s, photo.timeSeconds);
}

std::vector<std::pair<ProtectedSubject, SubjectRect>> subjectRegionsForPhoto(AdaptiveExposureStepper& s,
                                                                             double photoTimeSeconds) {
  return regionsInUseAt(s.subjectRegions, s.regionFirstUsedSeconds, photoTimeSeconds);
}

std::vector<std::pair<ProtectedSubject, SubjectRect>> regionsInUseAt(
    const std::map<ProtectedSubject, SubjectRect>& regions, std::map<ProtectedSubject, double>& firstUsedSeconds,
    double photoTimeSeconds) {
  constexpr double kRegionLifetimeSeconds = 900;
  std::vector<std::pair<ProtectedSubject, SubjectRect>> inUse;
  for (const auto& [subject, rect] : regions) {
    const auto first = firstUsedSeconds.find(subject);
    if (first != firstUsedSeconds.end()) {
      // The lifetime runs from the first use, not the latest, and in both directions: a region
      // first used at 1000 s serves photos from 100 to 1900 s inclusive. Its entry stays in the
      // map after that, so the region is not taken for a new one.
      if (std::abs(photoTimeSeconds - first->second) > kRegionLifetimeSeconds) continue;
    } else {
      firstUsedSeconds[subject] = photoTimeSeconds;
    }
    inUse.emplace_back(subject, rect);
  }
  return inUse;
}

// Adds to the loop's no-signal count directly and asks for no decision, so the text is a fixed
// code.
void noteMissingPreview(AdaptiveExposureStepper& s) {
  ++s.unreadablePhotos;
  ++s.loop.noSignalCount;
  s.statusText = "capture_feedback_missing_or_ambiguous";
  s.status = ScheduleAutoExposureStatus::feedbackUnavailable;
}

void noteUndecodablePreview(AdaptiveExposureStepper& s) {
  ++s.unreadablePhotos;
  // Here the loop itself handles the lost signal and its answer becomes the status text.
  s.statusText = feedbackDecisionText(noteNoSignal(s.loop));
  s.status = ScheduleAutoExposureStatus::unreadable;
}

void noteMeteringFailed(AdaptiveExposureStepper& s, const std::string& error) {
  s.statusText = error;
  s.status = ScheduleAutoExposureStatus::feedbackUnavailable;
}

}  // namespace orvane::planning
