#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::planning {

// One comet as the highlight reads it; every value may be missing.
struct CometHighlightEntry {
  std::string name;
  std::optional<double> currentMagnitude;
  std::optional<double> peakMagnitude;
  std::optional<base::DateTime> peakTime;
};

// The comet the astronomy section highlights: its current magnitude when it
// is visible now (below 12), and its coming peak when that counts.
struct CometHighlight {
  std::string name;
  std::optional<double> currentMagnitude;
  std::optional<double> peakMagnitude;
  std::optional<int> daysToPeak;
  bool operator==(const CometHighlight&) const = default;
};

// The comet to highlight at `now`: one visible now wins over one whose peak
// is still to come; otherwise the nearest peak. A peak counts when it is
// below magnitude 12, at least a day away for a comet visible now (and
// brighter than it is now) or not in the past for one that is not; equal
// waits keep the earlier entry. None when no comet qualifies.
std::optional<CometHighlight> pickCometHighlight(const std::vector<CometHighlightEntry>& comets,
                                                 const base::DateTime& now);

}  // namespace orvane::planning
