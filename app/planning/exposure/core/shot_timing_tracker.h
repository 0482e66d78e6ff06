#pragma once

#include <deque>
#include <optional>

#include "base/date_time.h"
#include "planning/exposure/core/exposure_target.h"

namespace orvane::planning {

// Whether a schedule's photo is its exposure test photo or a frame of the run.
enum class ScheduleFeedbackPhase { preparation, running };

// The offsets the recent metered frames of a schedule asked for, so that a run's exposure
// follows the light slowly and only when the frames agree.
struct ShotTimingTracker {
  struct Sample {
    base::DateTime time;  // UTC
    double offsetEv = 0;  // planned minus applied EV100, plus the frame's correction
  };
  std::deque<Sample> samples;                // oldest first
  std::optional<base::DateTime> lastStepAt;  // UTC frame time of the last step the ramp took
};

// The estimate that may not be acted on yet: no correction, no levels, verdict smoothing.
ExposureTarget notReadyEstimate();

// A copy of the estimate with the correction, marked solved.
ExposureTarget withCorrection(const ExposureTarget& estimate, double correctionEv);

// Records the frame's wanted offset and returns the estimate with its correction replaced by
// the step the history allows: the median wanted offset minus the frame's offset, when two
// thirds of the frames of the last 10 minutes agree, they span 12 s, and the time since the
// last step allows at least 1/6 EV (1/240 EV per second towards a larger offset, 1/80 towards
// a smaller one). Otherwise the not-ready estimate. The estimate passes unchanged, and is not
// recorded, when unsolved, when a subject is clipped, or in the preparation phase.
// appliedEv and plannedEv are the EV100 of the exposure sent for the frame and of its plan.
ExposureTarget trackCorrection(ShotTimingTracker& tracker, const base::DateTime& firedAt,
                               const ExposureTarget& estimate, ScheduleFeedbackPhase phase, double appliedEv,
                               double plannedEv);

}  // namespace orvane::planning
