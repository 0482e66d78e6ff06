#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/exposure/core/camera_exposure.h"
#include "planning/exposure/core/exposure_feedback_loop.h"
#include "planning/exposure/core/exposure_target.h"
#include "planning/exposure/core/shot_timing_tracker.h"

namespace orvane::planning {

enum class ScheduleAutoExposureStatus {
  disabled,
  planned,
  preparingFeedback,
  readingFeedback,
  adjustedFromPhoto,
  smoothing,
  atRampingLimit,
  feedbackUnavailable,
  feedbackCadenceLimited,
  subjectUnlocated,
  subjectTooSmall,
  targetsConflict,
  unreadable,
  cancelled,
};

// What the shoot runner knows of one photo of a schedule.
struct SchedulePhoto {
  CameraExposure referenceExposure;         // planned for the frame, before offset and bias
  double timeSeconds = 0;
  std::optional<CameraExposure> sentExposure;  // absent for a frame whose exposure is kept fixed
};

// The exposure the camera can take for an EV100 within its limits and the plan's choices, or
// none when no exposure fits. Bound by the runner to the camera's current status.
using ExposureForEv = std::function<std::optional<CameraExposure>(double ev100)>;

// One decision of the adaptive exposure, kept for the schedule page.
struct AdaptiveExposureEntry {
  double timeSeconds = 0;
  ScheduleAutoExposureStatus status = ScheduleAutoExposureStatus::planned;
  std::string statusText;
};

// The state of the photo-feedback exposure of one schedule runner.
struct AdaptiveExposureStepper {
  bool enabled = false;
  ScheduleAutoExposureStatus status = ScheduleAutoExposureStatus::disabled;
  std::optional<std::string> statusText;
  std::optional<ExposureBlock> lastBlock;
  ExposureFeedbackLoop loop;
  double evBias = 0;  // the user's bias, within ±3 EV
  ExposurePrioritySet priorities = {TimelapseExposurePriority::skyAndClouds};
  double sunClippingTolerance = 0;
  TrackedSubjects trackedSubjects;
  std::map<ProtectedSubject, SubjectRect> subjectRegions;
  std::map<ProtectedSubject, double> regionFirstUsedSeconds;
  ShotTimingTracker shotTiming;
  std::optional<double> appliedOffset;  // EV, the last photo's measured offset
  bool stepPending = false;
  std::vector<AdaptiveExposureEntry> history;
  int unreadablePhotos = 0;
  DarkForegroundCounters foreground;  // its photo count is the photos metered
  int sessionNumber = 0;
  int generation = 0;
  ExposureForEv exposureForEv;
};

// Sets the bias, kept within ±3 EV.
void setExposureBias(AdaptiveExposureStepper& stepper, double ev);

// Starts over for a new camera or camera session.
void resetAdaptiveExposureStepper(AdaptiveExposureStepper& stepper);

// Meters' verdict for a photo turned into the next exposure decision.
void runAdaptiveExposureStep(AdaptiveExposureStepper& stepper, const FrameExposureAnalysis& analysis,
                             const CameraExposure& sentExposure, ScheduleFeedbackPhase phase,
                             const SchedulePhoto& photo);

// Measures the offset the camera applied and tells the loop whether its last step arrived.
void trackAppliedOffset(AdaptiveExposureStepper& stepper, const CameraExposure& sent,
                        const CameraExposure& reference);

// True when the camera cannot go a third stop further in the loop's direction.
bool cameraAtExposureLimit(const AdaptiveExposureStepper& stepper, const CameraExposure& sent);

// The stepper's subject regions to meter for a photo: a region first used more than 900 s
// from the photo is left out; the others keep (or get) their first-use time.
std::vector<std::pair<ProtectedSubject, SubjectRect>> subjectRegionsForPhoto(AdaptiveExposureStepper& stepper,
                                                                             double photoTimeSeconds);
// The same rule over any regions and their first-use times (s).
std::vector<std::pair<ProtectedSubject, SubjectRect>> regionsInUseAt(
    const std::map<ProtectedSubject, SubjectRect>& regions, std::map<ProtectedSubject, double>& firstUsedSeconds,
    double photoTimeSeconds);

// The photo handler's failures: no preview came back, it could not be decoded, metering failed
// (the handler logs the error).
void noteMissingPreview(AdaptiveExposureStepper& stepper);
void noteUndecodablePreview(AdaptiveExposureStepper& stepper);
void noteMeteringFailed(AdaptiveExposureStepper& stepper, const std::string& error);

// Member names, as shown in status texts.
const char* meteringReliabilityName(MeteringReliability verdict);
ScheduleAutoExposureStatus statusFromVerdict(MeteringReliability verdict);

// "step 0.500 stops", "arrived at -0.120EV", "blocked: atRangeLimit", "hold (…)".
std::string feedbackDecisionText(const FeedbackDecision& decision);

}  // namespace orvane::planning
