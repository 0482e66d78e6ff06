#pragma once

#include <cstdint>
#include <vector>

namespace orvane::planning {

// One shot as the cadence plan sees it.
struct CadenceShot {
  std::int64_t timeMs = 0;
  std::int64_t iso = 0;
  double fNumber = 0;
  double shutterSeconds = 0;
};

// How a list of shots fits its timing: the groups (shots at one instant)
// whose busy time runs past the next group, the longest busy time of a group
// (ms, rounded) and the span from the first to the last group (s).
struct CadencePlan {
  int overrunGroups = 0;
  std::int64_t longestBusyMs = 0;
  double spanSeconds = 0;
  friend bool operator==(const CadencePlan&, const CadencePlan&) = default;
};

// Groups the shots by instant; a group is busy for the sum of its shutters
// and a per-shot overhead, plus the settings-change time whenever a shot's
// exposure differs from the shot before it. All zero without shots.
CadencePlan buildCadencePlan(const std::vector<CadenceShot>& shots, double settingsChangeMs = 250.0,
                             double perShotOverheadMs = 400.0);

}  // namespace orvane::planning
