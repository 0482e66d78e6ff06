#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "planning/photo_calculators/camera/core/ramping_priority.h"

namespace orvane::planning {

// The user's exposure limits and starting settings. Callers keep
// widest ≤ base ≤ narrowest aperture and lowest ≤ base ≤ usable ≤ highest ISO.
struct ExposureConstraints {
  double shortestShutter = 1.0 / 8000;  // seconds; also where the solver starts
  double longestShutter = 30;           // seconds
  double narrowestAperture = 22;        // largest f-number allowed
  double baseAperture = 8;              // f-number the solver starts from
  double widestAperture = 2.8;          // smallest f-number allowed
  int lowestIso = 100;
  int baseIso = 100;
  int usableIso = 6400;   // soft ceiling tried first by solveExposureWithUsableIso
  int highestIso = 25600;  // hard ceiling
  int priority = 1;        // adjustment priority code 0..5
};

// The settings the solver moves; the ramping controls under the solver's name.
using ExposureParameter = ExposureControl;
using AdjustmentOrder = RampingOrder;

// Camera settings with the brightness the limits could not absorb: a positive
// residual (EV) means the frame is overexposed by that much, a negative one
// underexposed.
struct ExposureTriple {
  int iso = 100;
  double fNumber = 8;
  double shutterSeconds = 1.0 / 125;
  double residualEv = 0;

  friend bool operator==(const ExposureTriple&, const ExposureTriple&) = default;
};

// The order in which the settings move for a priority code; any code outside
// 0..5 gives the order of code 0.
AdjustmentOrder adjustmentOrder(int priority);

// A copy with only the highest ISO replaced.
ExposureConstraints withHighestIso(const ExposureConstraints& constraints, int iso);

// Settings for a scene of `targetEv` (EV100): from the base ISO and aperture
// and the shortest shutter, each setting in `order` moves towards the target
// within its limits until less than 0.1 EV remains; the result is rounded to
// camera steps (the residual leaves the rounding out).
ExposureTriple solveExposure(const ExposureConstraints& constraints, const AdjustmentOrder& order, double targetEv);

// solveExposure kept at or below the usable ISO unless that leaves the frame
// more than 0.1 EV underexposed; then the full ISO range.
ExposureTriple solveExposureWithUsableIso(const ExposureConstraints& constraints, const AdjustmentOrder& order,
                                          double targetEv);

// An ISO from 50 to 102400 on the nearest ISO-ladder rung (the lower on a
// tie); one outside that span as it is.
// The bounds of a solve from a wanted EV. An ISO bound left out follows the
// starting ISO (the highest: 6400 when the starting ISO is lower).
struct ExposureSolveBounds {
  double minFNumber = 1.4;
  double maxFNumber = 32;
  std::optional<int> minIso;
  std::optional<int> isoCeiling;  // tried first; the full range only when it leaves the frame underexposed
  std::optional<int> maxIso;
  double maxShutter = 30;        // seconds
  double minShutter = 0.000125;  // seconds
  int priorityMode = 0;
};

// Settings for `ev` (EV100) from `iso` and `aperture`: the bounds widened so
// that the starting values always lie inside them, then solved in the order
// of the priority mode, below the ISO ceiling first.
ExposureTriple solveExposure(int iso, double ev, double aperture, const ExposureSolveBounds& bounds = {});

int snapSolvedIso(std::int64_t iso);

// The nearest third-stop f-number 2^(j/6) (j from 0 to 101, the larger on a
// tie), then the nearest marked f-number to it.
double snapSolvedAperture(double fNumber);

// The EV that a capture holding its shutter in a window lacks within its ISO
// cap: with `held`, the ISO the triple's f-number needs at its shutter clamped
// into [shortestShutter, longestShutter] for `targetEv`, as −log2(ISO / cap)
// when above the cap, else 0; without `held`, the triple's residual.
struct HeldShutterLimits {
  bool held = false;
  double targetEv = 0;
  double shortestShutter = 0;
  double longestShutter = 0;
  int isoCap = 0;
};
double exposureShortfallWithinLimits(const HeldShutterLimits& limits, const ExposureTriple& triple);

// How far an applied exposure (ISO, f-number, shutter s) lies from the
// planned one, in thirds of a stop of EV100: "+1⅓ EV", "−⅔ EV", "+2.0 EV";
// positive when the planned exposure has the higher EV100.
std::string formatEvDifferenceThirds(const ExposureTriple& planned, std::int64_t iso, double fNumber,
                                     double shutterSeconds);

}  // namespace orvane::planning
