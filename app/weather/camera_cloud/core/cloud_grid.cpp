#include "weather/camera_cloud/core/cloud_grid.h"

namespace orvane::weather {
namespace {

constexpr double kRowStep = 0.25;

struct CellIndex {
  long long row = 0;
  long long column = 0;
};

CellIndex cellOf(const CloudGrid& grid, const GeoPoint& point) {
  return {std::llround(point.latitude / kRowStep), std::llround(wrapLongitudeNear(grid, point.longitude) / grid.longitudeStep)};
}

bool numeric(const std::optional<double>& value) { return value && !std::isnan(*value); }

}  // namespace

std::string cloudGridKey(long long row, long long column) { return std::to_string(row) + ":" + std::to_string(column); }

double wrapLongitudeNear(const CloudGrid& grid, double longitude) {
  const double low = grid.referenceLongitude - 180;
  double turns = std::floor((longitude - low) / 360);
  return longitude - turns * 360;
}

double cloudValueAtLevels(const CloudGrid& grid, const GeoPoint& point, CloudBand band) {
  if (!(grid.longitudeStep > 0)) return std::numeric_limits<double>::quiet_NaN();
  const CellIndex index = cellOf(grid, point);
  const auto cell = grid.cells.find(cloudGridKey(index.row, index.column));
  if (cell == grid.cells.end()) return std::numeric_limits<double>::quiet_NaN();
  const std::optional<double>& value = cell->second.values[static_cast<std::size_t>(band)];
  return numeric(value) ? *value : std::numeric_limits<double>::quiet_NaN();
}

CloudCoverageStatus cloudCoverageStatus(const CloudGrid& grid, CloudBand band, const GeoPoint& point) {
  if (!std::isnan(cloudValueAtLevels(grid, point, band))) return CloudCoverageStatus::known;
  if (!(grid.longitudeStep > 0)) return CloudCoverageStatus::outside;
  const CellIndex centre = cellOf(grid, point);
  const int k = grid.searchRadius;
  for (int dr = -k; dr <= k; ++dr) {
    for (int dc = -k; dc <= k; ++dc) {
      const auto cell = grid.cells.find(cloudGridKey(centre.row + dr, centre.column + dc));
      if (cell == grid.cells.end()) continue;
      if (!numeric(cell->second.values[static_cast<std::size_t>(band)])) return CloudCoverageStatus::missing;
    }
  }
  return CloudCoverageStatus::outside;
}

}  // namespace orvane::weather
