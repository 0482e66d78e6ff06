/*
 * Sorts transit windows by start time or by traffic, on its own copy of the vector. The corridor
 * index settles the remaining ties.
 */
#include "aerospace/corridors/core/sort_candidate_windows.h"

#include <algorithm>
#include <tuple>

namespace orvane::aerospace {

std::vector<CorridorTransitWindow> sortCandidateWindows(std::vector<CorridorTransitWindow> windows, bool byTime) {
  std::sort(windows.begin(), windows.end(), [byTime](const CorridorTransitWindow& a, const CorridorTransitWindow& b) {
    const auto start = [](const CorridorTransitWindow& w) { return w.start.microsecondsSinceEpoch(); };
    // Traffic descending: compared with the operands swapped.
    if (byTime) {
      // Mixing `a` and `b` within one tuple gives each key its own direction: with equal starts, a
      // peak rate of 5 comes before 3.
      return std::tuple(start(a), b.peakRate, a.corridorIndex) < std::tuple(start(b), a.peakRate, b.corridorIndex);
    }
    return std::tuple(b.peakRate, start(a), a.corridorIndex) < std::tuple(a.peakRate, start(b), b.corridorIndex);
  });
  return windows;
}

}  // namespace orvane::aerospace
