/*
 * Sorts placed model instances into whole-degree cells and keeps the few cells with the highest
 * origins. Each usable instance finds or opens its cell by key and is folded into that cell's
 * running figures; ranking and cutting follow once all instances are in.
 */
#include "viewfinder/models/model_group_cells.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

constexpr std::size_t kMaxCells = 6;

// Floor rather than a plain cast, which rounds towards zero: -0.5 becomes -1 and 0.5 becomes 0,
// where a cast would put both in cell 0.
std::string wholeDegrees(double value) { return std::to_string(static_cast<long long>(std::floor(value))); }

}  // namespace

std::string modelGroupCellKey(double latitude, double longitude) {
  return wholeDegrees(latitude) + "_" + wholeDegrees(longitude);
}

void addInstanceToCell(ModelGroupCell& cell, double distance, double originHeight, double latitude, double longitude) {
  // A new cell's box starts inside out (south 90, north -90), so the first instance sets both
  // edges to its own latitude.
  cell.south = std::min(cell.south, latitude);
  cell.north = std::max(cell.north, latitude);
  cell.west = std::min(cell.west, longitude);
  cell.east = std::max(cell.east, longitude);
  cell.latitudeSum += latitude;
  ++cell.count;
  cell.highestOrigin = std::max(cell.highestOrigin, originHeight);
  cell.nearestDistance = std::min(cell.nearestDistance, distance);
}

std::vector<ModelGroupCell> groupModelInstancesByCell(const std::vector<std::shared_ptr<ModelInstance>>& instances,
                                                      double cameraElevation) {
  std::vector<ModelGroupCell> cells;
  for (const std::shared_ptr<ModelInstance>& instance : instances) {
    if (!instance || !instance->originLatitude || !instance->originLongitude) continue;
    const std::string key = modelGroupCellKey(*instance->originLatitude, *instance->originLongitude);
    auto cell = std::find_if(cells.begin(), cells.end(), [&](const ModelGroupCell& c) { return c.key == key; });
    if (cell == cells.end()) {
      cells.push_back({.key = key});
      // push_back may move the storage, so the iterator is taken afresh.
      cell = cells.end() - 1;
    }
    addInstanceToCell(*cell, instance->distance, instance->originHeight.value_or(cameraElevation),
                      *instance->originLatitude, *instance->originLongitude);
  }
  // Sorting must precede the cut, which drops the tail. Cells of equal height keep the order in
  // which they first appeared.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const ModelGroupCell& a, const ModelGroupCell& b) { return a.highestOrigin > b.highestOrigin; });
  if (cells.size() > kMaxCells) cells.resize(kMaxCells);
  return cells;
}

}  // namespace orvane::viewfinder
