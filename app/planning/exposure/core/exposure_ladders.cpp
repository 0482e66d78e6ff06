#include "planning/exposure/core/exposure_ladders.h"

#include <cstdlib>
#include <limits>

namespace orvane::planning {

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

const ExposureFilter& ndFilterById(std::string_view id) {
  const ExposureFilter* fallback = nullptr;
  for (const ExposureFilter& filter : kExposureFilters) {
    if (filter.id == id) return filter;
    if (filter.id == kDefaultSolarFilterId) fallback = &filter;
  }
  return *fallback;
}

}  // namespace orvane::planning
