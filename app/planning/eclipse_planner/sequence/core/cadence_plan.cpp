/*
 * Adds up how long the camera is busy at each instant, in list order, then walks the instants in
 * time order to compare each total with the gap to the next.
 */
#include "planning/eclipse_planner/sequence/core/cadence_plan.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvane::planning {

CadencePlan buildCadencePlan(const std::vector<CadenceShot>& shots, double settingsChangeMs, double perShotOverheadMs) {
  if (shots.empty()) return {};
  std::map<std::int64_t, double> busyByInstant;
  const CadenceShot* previous = nullptr;
  for (const CadenceShot& shot : shots) {
    double busy = shot.shutterSeconds * 1000 + perShotOverheadMs;
    // The comparison follows list order, so the first shot pays for no change and a later shot's
    // group bears the cost.
    if (previous && (previous->iso != shot.iso || previous->fNumber != shot.fNumber ||
                     previous->shutterSeconds != shot.shutterSeconds)) {
      busy += settingsChangeMs;
    }
    busyByInstant[shot.timeMs] += busy;
    previous = &shot;
  }
  CadencePlan plan;
  double longest = 0;
  for (auto it = busyByInstant.begin(); it != busyByInstant.end(); ++it) {
    longest = std::max(longest, it->second);
    const auto next = std::next(it);
    // The last group has no gap to overrun, and a busy time equal to the gap fits. Two 1 s shots
    // with equal settings need 2800 ms at the default overhead, which overruns a group 2000 ms
    // later.
    if (next != busyByInstant.end() && it->second > static_cast<double>(next->first - it->first)) ++plan.overrunGroups;
  }
  plan.longestBusyMs = static_cast<std::int64_t>(std::llround(longest));
  plan.spanSeconds = static_cast<double>(busyByInstant.rbegin()->first - busyByInstant.begin()->first) / 1000.0;
  return plan;
}

}  // namespace orvane::planning
