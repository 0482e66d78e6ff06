#include "common/settings/core/exposure_ladders.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace orvane::common::inline settings {

double nearestShutterSpeed(double seconds) {
  // Ratio distance keeps the snapping even on the logarithmic scale of stops.
  double best = kShutterSpeedLadder.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const double rung : kShutterSpeedLadder) {
    const double distance = rung > seconds ? rung / seconds : seconds / rung;
    // Strictly nearer: the shorter rung keeps a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = rung;
    }
  }
  return best;
}

std::int64_t nearestStandardIso(std::int64_t iso) {
  // Distances in double: an integer difference overflows for values near the
  // ends of the 64-bit range.
  const double value = static_cast<double>(iso);
  std::int64_t best = kStandardIsoLadder.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const std::int64_t rung : kStandardIsoLadder) {
    const double distance = std::abs(static_cast<double>(rung) - value);
    // Strictly nearer: the lower rung keeps a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = rung;
    }
  }
  return best;
}

int nearestBracketShotCount(int shots) {
  int best = kBracketShotCounts.front();
  long long bestDistance = std::numeric_limits<long long>::max();
  for (const int count : kBracketShotCounts) {
    // In 64 bits: the difference overflows int for counts near its ends.
    const long long distance = std::llabs(static_cast<long long>(count) - shots);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = count;
    }
  }
  return best;
}

}  // namespace orvane::common::settings
