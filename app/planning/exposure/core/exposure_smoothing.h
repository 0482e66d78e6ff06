#pragma once

#include <deque>
#include <optional>

#include "planning/exposure/core/exposure_target.h"

namespace orvane::planning {

// Whether a schedule's photo is its exposure test photo or a frame of the run.
enum class ScheduleFeedbackPhase { preparation, running };

// The wanted exposure offsets of recent photos, so that a run's exposure follows the light
// slowly and only when the photos agree.
struct ExposureSmoothingHistory {
  struct Entry {
    double timeSeconds = 0;
    double wantedOffset = 0;  // EV: reference minus sent EV100, plus the photo's correction
  };
  std::deque<Entry> entries;
  std::optional<double> lastStepSeconds;  // photo time of the last step taken
};

// The target smoothed over the photos of the last 10 minutes; unsolved with verdict smoothing
// while the photos disagree, cover under 12 s, or the change allowed since the last step is
// under 1/6 EV (1/240 EV per second brightening, 1/80 darkening). Unchanged when the target is
// unsolved, a subject is clipped, or in the preparation phase.
ExposureTarget smoothExposureTarget(ExposureSmoothingHistory& history, double photoTimeSeconds,
                                    const ExposureTarget& target, ScheduleFeedbackPhase phase, double sentEv100,
                                    double referenceEv100);

// Records the photo's time as that of the last step.
void noteStepTime(ExposureSmoothingHistory& history, double photoTimeSeconds);

}  // namespace orvane::planning
