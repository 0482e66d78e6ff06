/*
 * Builds tuning records for a chosen sweep range and derives the first step from that range.
 */
#include "equipment/focusers/core/focus_run_tuning.h"

#include <cmath>

namespace orvane::equipment {

// The division is done in floating point so that lround sees the fraction: a range of 100 gives
// 12.5 and so 13, not 12.
int FocusRunTuning::firstSweepStep() const { return static_cast<int>(std::lround(sweepRangeSteps / 8.0)); }

FocusRunTuning focusTuningWithRange(int rangeSteps) {
  FocusRunTuning tuning;
  tuning.sweepRangeSteps = rangeSteps;
  return tuning;
}

}  // namespace orvane::equipment
