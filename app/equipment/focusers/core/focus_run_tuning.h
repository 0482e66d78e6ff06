#pragma once

#include <chrono>

namespace orvane::equipment {

// The figures that shape one focus run. Every controller starts with the
// default record; only the sweep range ever changes (the focuser page's range
// choice), so two records differ at most in that field.
struct FocusRunTuning {
  int sweepRangeSteps = 800;  // focuser steps the sweep covers
  int coarseSamples = 9;
  int framesPerSample = 5;    // frames measured for one sample
  int approachSteps = 150;    // a move to a measuring position first goes this far below it
  double stepShrink = 0.5;
  double changeLimit = 0.35;  // a repeated measurement off its reference by more than this: conditions changed
  int refineRounds = 7;
  int skippedFrames = 2;      // live-view frames ignored at the start of every sample
  int smallestStep = 20;      // the sweep stops refining below this step
  double margin = 0.005;      // relative sharpness difference that counts as a change
  int maxSamples = 24;        // most samples in one run
  std::chrono::milliseconds settleTime{250};  // frames count for a sample only after this
  int repeatMeasurements = 2;

  // The sweep's first step: the range divided by 8, rounded (100 steps for 800).
  int firstSweepStep() const;

  friend bool operator==(const FocusRunTuning&, const FocusRunTuning&) = default;
};

// The default record with `rangeSteps` as its sweep range.
FocusRunTuning focusTuningWithRange(int rangeSteps);

}  // namespace orvane::equipment
