/*
 * Supplies numbers for drawing light curves: a brightening for dust lit from behind, the magnitude
 * grid step and the count of sky bands.
 */
#include "planning/comets_meteors/core/comet_light_curve_scale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {
namespace {

// (base)^1.5, with a base of exactly 1 giving 1.
double powerOneAndHalf(double base) { return base == 1 ? 1 : std::pow(base, 1.5); }

// For cosines from -1 to 1 both bases stay above 0. At -1 the first is 0.01, which makes the sharp
// peak.
double phaseFunction(double cosine) {
  return 0.95 * 0.19 / powerOneAndHalf(1.81 + 1.8 * cosine) + 0.05 * 0.64 / powerOneAndHalf(1.36 - 1.2 * cosine);
}

}  // namespace

double forwardScatteringCorrection(double phaseAngleDegrees) {
  const double cosine = std::cos(phaseAngleDegrees * std::numbers::pi / 180);
  // Relative to phase angle 0, so 180 degrees gives about -6.3 magnitudes.
  const double correction = -2.5 * std::log10(phaseFunction(cosine) / phaseFunction(1));
  if (!std::isfinite(correction) || correction >= 0) return 0;
  return correction;
}

double lightCurveGridStep(double magnitudeRange) {
  if (magnitudeRange > 14) return 5;
  if (magnitudeRange > 7) return 2;
  return 1;
}

int lightCurveSkyBandSteps(double spanSeconds) {
  // One step per 15 minutes: 10 days give 960, while one day's 96 is raised to 240.
  return static_cast<int>(std::clamp(std::llround(spanSeconds / 900), 240LL, 2000LL));
}

}  // namespace orvane::planning
