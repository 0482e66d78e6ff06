#include "planning/photo_calculators/polar/core/polar_clock_hand.h"

#include <cmath>

namespace orvane::planning {

namespace {

// The floored modulo: the result lies in 0..12 also for negative inputs.
double wrapHours(double hours) {
  const double wrapped = hours - 12 * std::floor(hours / 12);
  return wrapped >= 12 ? 0 : wrapped;
}

}  // namespace

double polarClockHandHours(bool mirrored, int rotationDegrees, double positionHours) {
  const double h = mirrored ? wrapHours(12 - positionHours) : positionHours;
  return wrapHours(h + rotationDegrees / 30.0);
}

}  // namespace orvane::planning
