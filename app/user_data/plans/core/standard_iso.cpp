#include "user_data/plans/core/standard_iso.h"

#include <cmath>
#include <limits>

namespace orvane::user_data {

std::int64_t nearestStandardIso(std::int64_t iso) {
  // Distances in double: an integer difference overflows for values near the
  // ends of the 64-bit range.
  const double value = static_cast<double>(iso);
  std::int64_t best = kStandardIsoLadder.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const std::int64_t step : kStandardIsoLadder) {
    const double distance = std::abs(static_cast<double>(step) - value);
    // Strictly nearer: the lower step keeps a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = step;
    }
  }
  return best;
}

}  // namespace orvane::user_data
