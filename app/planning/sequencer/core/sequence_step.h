#pragma once

#include <vector>

#include "base/date_time.h"

namespace orvane::planning {

// The body a sequence follows; the index is what the preferences keep.
enum class SequenceBody { sun = 0, moon = 1 };

// Where the body stands at one shot of a sequence.
struct SequenceStep {
  base::DateTime time;
  double azimuth = 0;   // degrees
  double altitude = 0;  // degrees, refracted
};

// The body's azimuth and altitude at each time, in order, for an observer at
// sea level at the place (degrees).
std::vector<SequenceStep> sequenceSteps(SequenceBody body, const std::vector<base::DateTime>& times, double latitude,
                                        double longitude);

}  // namespace orvane::planning
