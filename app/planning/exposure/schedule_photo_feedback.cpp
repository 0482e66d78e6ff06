/*
 * Turns the preview of one photo into a step of the adaptive exposure: it analyses the frame,
 * counts a dark foreground and advances the stepper, or notes on the stepper why there was no
 * reading.
 */
#include "planning/exposure/schedule_photo_feedback.h"

#include <exception>
#include <string>

#include "planning/exposure/exposure_frame_analysis.h"
#include "platform/core/log.h"

namespace orvane::planning {

void meterSchedulePhoto(AdaptiveExposureStepper& stepper, const std::optional<QByteArray>& preview,
                        const SchedulePhoto& photo, ScheduleFeedbackPhase phase) {
  // Comes first, so such a photo is not noted as a missing preview either.
  if (!photo.sentExposure) return;
  if (!preview) {
    noteMissingPreview(stepper);
    return;
  }
  try {
    const ExposureFrameReading reading =
        analyseExposureFrame(*preview, subjectRegionsForPhoto(stepper, photo.timeSeconds));
    if (!reading.analysis) {
      platform::logLine("schedule AE: " + reading.error);
      noteUndecodablePreview(stepper);
      return;
    }
    countDarkForeground(stepper.foreground, *reading.analysis, stepper.priorities);
    runAdaptiveExposureStep(stepper, *reading.analysis, *photo.sentExposure, phase, photo);
  } catch (const std::exception& e) {
    // A failure in the step itself also ends here, after the dark foreground was counted.
    platform::logLine(std::string("schedule AE: meter failed — ") + e.what());
    noteMeteringFailed(stepper, e.what());
  }
}

}  // namespace orvane::planning
