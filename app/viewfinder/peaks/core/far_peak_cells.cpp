/*
 * Groups distant peak labels into one-degree cells and decides which labels may show. farPeakCells
 * picks at most six cells from labels ordered best first, and labelFilter takes such cells and
 * tests single labels against them. Both use the same 40 km limit and the same key function, so a
 * label lands in the same cell in both.
 */
#include "viewfinder/peaks/core/far_peak_cells.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kNearRange = 40000;  // m
constexpr std::size_t kMaxCells = 6;

// Brings an angle into -π up to but not including π. fmod keeps the sign of its first argument,
// hence the added turn for negatives: 3π/2 becomes -π/2.
double wrapToPi(double angle) {
  constexpr double kPi = std::numbers::pi;
  angle = std::fmod(angle + kPi, 2 * kPi);
  if (angle < 0) angle += 2 * kPi;
  return angle - kPi;
}

}  // namespace

std::string farPeakCellKey(double latitude, double longitude) {
  // floor, not a plain cast, so that cells next to zero are also one degree wide: 46.5, -7.3 gives
  // "46_-8".
  return std::to_string(static_cast<long>(std::floor(latitude))) + "_" +
         std::to_string(static_cast<long>(std::floor(longitude)));
}

std::vector<FarPeakCell> farPeakCells(std::span<const VisiblePeak> ordered) {
  std::vector<FarPeakCell> cells;
  for (std::size_t index = 0; index < ordered.size(); ++index) {
    const VisiblePeak& label = ordered[index];
    if (label.distance <= kNearRange) continue;
    const std::string key = farPeakCellKey(label.latitude, label.longitude);
    // Near labels are skipped but still use up an index, so a first far label at index 3 gives its
    // cell rank -3.
    const int rank = -static_cast<int>(index);
    auto cell = std::find_if(cells.begin(), cells.end(), [&](const FarPeakCell& c) { return c.key == key; });
    if (cell == cells.end()) {
      cells.push_back({key, label.latitude, label.latitude, label.longitude, label.longitude, label.latitude, 1,
                       label.elevation, rank, label.distance});
      continue;
    }
    cell->south = std::min(cell->south, label.latitude);
    cell->north = std::max(cell->north, label.latitude);
    cell->west = std::min(cell->west, label.longitude);
    cell->east = std::max(cell->east, label.longitude);
    cell->latitudeSum += label.latitude;
    ++cell->count;
    cell->highestElevation = std::max(cell->highestElevation, label.elevation);
    cell->rank = std::max(cell->rank, rank);
    cell->nearestDistance = std::min(cell->nearestDistance, label.distance);
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const FarPeakCell& a, const FarPeakCell& b) { return a.rank > b.rank; });
  // The cut comes after the whole pass, so each kept cell has the count and extent of all its
  // labels.
  if (cells.size() > kMaxCells) cells.resize(kMaxCells);
  return cells;
}

std::function<bool(const VisiblePeak&)> labelFilter(std::vector<FarPeakCell> cells, bool farTerrainOn,
                                                    std::optional<FarLabelSector> farView) {
  // The cells are moved into the returned function, which therefore does not depend on the
  // caller's list.
  return [cells = std::move(cells), farTerrainOn, farView](const VisiblePeak& label) {
    if (label.distance <= kNearRange) return true;
    if (!farTerrainOn) return false;
    const std::string key = farPeakCellKey(label.latitude, label.longitude);
    if (std::any_of(cells.begin(), cells.end(), [&](const FarPeakCell& c) { return c.key == key; })) return true;
    // The bearing runs clockwise from north. Wrapping the difference makes a label at 10 degrees
    // lie 20 from a yaw of 350, not 340. Without a far view, a label outside the cells is dropped.
    return farView && label.distance <= farView->farDistance &&
           std::fabs(wrapToPi(std::atan2(label.east, label.north) - farView->yaw)) <= farView->halfAngle;
  };
}

}  // namespace orvane::viewfinder
