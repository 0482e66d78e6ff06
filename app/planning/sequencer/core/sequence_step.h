#pragma once

#include <vector>

#include "base/date_time.h"
#include "planning/exposure/core/multi_day_sequence.h"

namespace orvane::planning {

// Where the body stands at one shot of a sequence.
struct SequenceStep {
  base::DateTime time;
  double azimuth = 0;   // degrees
  double altitude = 0;  // degrees, refracted
};

// The Sun's or (for SequenceBody::moon) the Moon's azimuth and altitude at each time, in order, for an observer at
// sea level at the place (degrees).
std::vector<SequenceStep> sequenceSteps(SequenceBody body, const std::vector<base::DateTime>& times, double latitude,
                                        double longitude);

}  // namespace orvane::planning
