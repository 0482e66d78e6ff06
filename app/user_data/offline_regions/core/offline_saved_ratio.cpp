/*
 * Lists the grid tiles a region touches and works out what share of its chosen items is already
 * saved. Map cells and whole-degree elevation cells go into the same two counters, so one item
 * weighs as much as another whatever its area. An unset presence callback leaves its items counted
 * but unsaved.
 */
#include "user_data/offline_regions/core/offline_saved_ratio.h"

#include <algorithm>

namespace orvane::user_data {

// Corners in tiles (10, 20) and (11, 22) give 2 × 3 = 6 cells; corners in one tile give that
// single cell.
std::vector<common::TileKey> offlineRegionCells(const OfflineRegion& region, int zoom) {
  const common::TileKey first = common::tileForPoint({region.north, region.west}, zoom);
  const common::TileKey last = common::tileForPoint({region.south, region.east}, zoom);
  std::vector<common::TileKey> cells;
  for (int x = std::min(first.x, last.x); x <= std::max(first.x, last.x); ++x) {
    for (int y = std::min(first.y, last.y); y <= std::max(first.y, last.y); ++y) cells.push_back({x, y, zoom});
  }
  return cells;
}

std::optional<double> offlineRegionSavedRatio(const OfflineRegion& region, bool overviewMaps, bool detailMaps,
                                              bool elevation, const OfflineSavedRatioSources& sources) {
  long total = 0;
  long saved = 0;
  const auto countCells = [&](int zoom) {
    for (const common::TileKey& cell : offlineRegionCells(region, zoom)) {
      ++total;
      if (sources.packExists && sources.packExists(cell)) ++saved;
    }
  };
  if (sources.mapPacksCounted) {
    if (overviewMaps) countCells(7);
    if (detailMaps) countCells(12);
  }
  if (elevation) {
    for (const common::DegreeCell& cell : common::degreeCellsInBox(region.north, region.east, region.south, region.west)) {
      ++total;
      if (sources.elevationPresent && sources.elevationPresent(cell)) ++saved;
    }
  }
  // Zero over zero has no value, so there is no ratio here; 3 saved of 12 gives 0.25.
  if (total == 0) return std::nullopt;
  return std::clamp(static_cast<double>(saved) / static_cast<double>(total), 0.0, 1.0);
}

}  // namespace orvane::user_data
