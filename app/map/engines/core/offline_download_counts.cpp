/*
 * Sizes the parts of an offline download that are not map packs, from the sides of a box alone.
 * Elevation cells come from a shared helper, marker cells from an even split of the box, and
 * light-pollution tiles from the zoom-8 indices of its sides.
 */
#include "map/engines/core/offline_download_counts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geo_shapes.h"

namespace orvane::map {
namespace {

constexpr double kMarkerCellDegrees = 0.2;

// NaN gives 0. The clamp comes before the cast because converting an out-of-range double to int is
// undefined; longitude 180 gives 256 and ends at 255.
int clampZoom8(double value) {
  if (!std::isfinite(value)) return value > 0 ? 255 : 0;
  return static_cast<int>(std::clamp(std::floor(value), 0.0, 255.0));
}

int tileColumnAt(double longitude) { return clampZoom8((longitude + 180.0) / 360.0 * 256.0); }

}  // namespace

int elevationCellCount(const common::GeoBox& box) {
  return static_cast<int>(common::degreeCellsInBox(box.north, box.east, box.south, box.west).size());
}

std::vector<common::GeoBox> markerGridCells(double north, double east, double south, double west) {
  // A height of 0.5 degrees gives ceil(2.5) = 3 rows of about 0.167 degrees. The max keeps one row
  // for a flat box, so the division below is never by zero.
  const int rows = std::max(1, static_cast<int>(std::ceil((north - south) / kMarkerCellDegrees)));
  const int columns = std::max(1, static_cast<int>(std::ceil((east - west) / kMarkerCellDegrees)));
  const double h = (north - south) / rows;
  const double w = (east - west) / columns;
  std::vector<common::GeoBox> cells;
  cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  for (int j = 0; j < rows; ++j) {
    for (int l = 0; l < columns; ++l) {
      cells.push_back({.south = south + j * h, .west = west + l * w, .north = south + (j + 1) * h,
                       .east = west + (l + 1) * w});
    }
  }
  return cells;
}

int tileRowAt(double latitude) {
  const double phi = std::clamp(latitude, -85.05112878, 85.05112878) * std::numbers::pi / 180.0;
  return clampZoom8((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * 256.0);
}

int lightPollutionTileCount(double north, double east, double south, double west) {
  // Rows grow southwards, so the south row is the larger one; the + 1 counts both end tiles.
  return (tileColumnAt(east) - tileColumnAt(west) + 1) * (tileRowAt(south) - tileRowAt(north) + 1);
}

}  // namespace orvane::map
