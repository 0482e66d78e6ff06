#pragma once

#include <array>
#include <vector>

#include "aerospace/rockets/core/rocket_transit_map.h"

namespace orvane::aerospace {

// A connected area of transit cells of one sky class (1 twilight, 2 dark):
// the outer ring counter-clockwise (east as x, north as y) and its holes
// clockwise, neither repeating its first point.
struct PlumeCellRegion {
  int skyClass = 0;
  std::vector<std::array<double, 2>> outer{};               // latitude, longitude
  std::vector<std::vector<std::array<double, 2>>> holes{};
  bool operator==(const PlumeCellRegion&) const = default;
};

// The outlines of the twilight regions, then of the dark ones.
std::vector<PlumeCellRegion> computePlumeCellRegions(const RocketTransitMap& map);

}  // namespace orvane::aerospace
