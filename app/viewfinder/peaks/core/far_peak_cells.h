#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "viewfinder/peaks/core/visible_peak.h"

namespace orvane::viewfinder {

// A one-degree cell holding distant labels, around which far terrain is built.
struct FarPeakCell {
  std::string key;  // floor(latitude) + "_" + floor(longitude)
  // Degrees: the extent of its labels.
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;
  double latitudeSum = 0;
  int count = 0;
  double highestElevation = 0;
  int rank = 0;  // minus the index of its best-placed label
  double nearestDistance = 0;

  bool operator==(const FarPeakCell&) const = default;
};

// The cell key of a place (degrees).
std::string farPeakCellKey(double latitude, double longitude);

// The cells of the labels beyond 40 km in `ordered`, the cell of the
// best-placed label first, at most 6.
std::vector<FarPeakCell> farPeakCells(std::span<const VisiblePeak> ordered);

// The far view's sector: to `farDistance` m within `halfAngle` of `yaw` (rad).
struct FarLabelSector {
  double farDistance = 0;
  double yaw = 0;
  double halfAngle = 0;
};

// Which labels stay: all within 40 km; farther ones only with far terrain on,
// and then in one of `cells` or inside the far view's sector.
std::function<bool(const VisiblePeak&)> labelFilter(std::vector<FarPeakCell> cells, bool farTerrainOn,
                                                    std::optional<FarLabelSector> farView);

}  // namespace orvane::viewfinder
