/*
 * Converts camera settings to an exposure value and snaps a computed ISO to the ladder.
 */
#include "planning/exposure/core/exposure_value.h"

#include <cmath>
#include <limits>

#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {

double exposureEv100(double aperture, double shutter, std::int64_t iso) {
  // f/2 for 1 s at ISO 400 gives 2 - 2 = 0. Shutter and ISO must be above 0.
  return std::log2(aperture * aperture / shutter) - std::log2(static_cast<double>(iso) / 100.0);
}

std::int64_t nearestLadderIso(double iso) {
  std::int64_t best = kStandardIsoLadder.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::int64_t rung : kStandardIsoLadder) {
    const double distance = std::abs(static_cast<double>(rung) - iso);
    // Strict, so the earlier rung keeps a tie, and not a number leaves the first.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = rung;
    }
  }
  return best;
}

}  // namespace orvane::planning
