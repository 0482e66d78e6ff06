#include "astronomy/engine/crossing_second_search.h"

#include <cmath>

namespace orvane::astro {
namespace {

bool withinTolerance(double value, double target) { return std::fabs(value - target) < kCrossingTolerance; }

int bisectSecond(const AltitudeAtSecond& altitude, int low, int end, double target, bool rising) {
  int high = end - 1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const double value = altitude(mid);
    if (withinTolerance(value, target)) return mid;
    // Short of the target on the rising side (beyond it on the falling one):
    // the crossing lies later.
    const bool later = rising ? value < target : value > target;
    if (later) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return -low - 1;
}

}  // namespace

int searchAscendingSecond(const AltitudeAtSecond& altitude, int first, int end, double target) {
  return bisectSecond(altitude, first, end, target, true);
}

int searchDescendingSecond(const AltitudeAtSecond& altitude, int first, int end, double target) {
  return bisectSecond(altitude, first, end, target, false);
}

int searchCrossingSecond(const AltitudeAtSecond& altitude, int first, int last, bool rising, double fFirst,
                         double fLast, double target) {
  const int notFound = -first - 1;
  const int mid = first + (last - first) / 2;
  if (mid == first || mid == last) return notFound;
  const double fMid = altitude(mid);
  if (withinTolerance(fMid, target)) return mid;

  if (rising) {
    if (fFirst <= target && target <= fMid) return searchAscendingSecond(altitude, first, mid, target);
    if (fMid <= target && target <= fLast) return searchAscendingSecond(altitude, mid, last, target);
    if (fFirst > fMid || fLast < fMid) return notFound;
  } else {
    if (fFirst >= target && target >= fMid) return searchDescendingSecond(altitude, first, mid, target);
    if (fMid >= target && target >= fLast) return searchDescendingSecond(altitude, mid, last, target);
    if (fFirst < fMid || fLast > fMid) return notFound;
  }
  const int left = searchCrossingSecond(altitude, first, mid, rising, fFirst, fMid, target);
  if (left >= 0) return left;
  return searchCrossingSecond(altitude, mid, last, rising, fMid, fLast, target);
}

}  // namespace orvane::astro
