#pragma once

#include <vector>

#include "aerospace/corridors/core/corridor_transit_windows.h"

namespace orvane::aerospace {

// The photo-opportunity windows in the order the user chose, as a sorted
// copy. By time: start ascending, then traffic (peak rate) descending, then
// corridor index ascending. By traffic: traffic descending, then start
// ascending, then corridor index ascending.
std::vector<CorridorTransitWindow> sortCandidateWindows(std::vector<CorridorTransitWindow> windows, bool byTime);

}  // namespace orvane::aerospace
