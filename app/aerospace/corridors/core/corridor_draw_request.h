#pragma once

#include <utility>
#include <vector>

#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {

// One section as the map draws it: a copy without observations, so that the
// records handed to the drawing workers stay small (first), and whether it
// is shown under the band filters and the highlight flags (second).
using CorridorDrawSection = std::pair<CorridorSection, bool>;

// What is drawn of one displayed corridor: its position in the displayed
// list and, per effective path, its sections in order. A corridor that is not
// drawn (another one is selected) has no polylines.
struct CorridorDrawPath {
  int index = 0;
  std::vector<std::vector<CorridorDrawSection>> polylines{};

  friend bool operator==(const CorridorDrawPath&, const CorridorDrawPath&) = default;
};

// The input of the band geometry: one draw path per displayed corridor, in
// order, and the selected index (-1 for none).
struct CorridorDrawRequest {
  std::vector<CorridorDrawPath> drawPaths{};
  int selectedIndex = -1;
};

}  // namespace orvane::aerospace
