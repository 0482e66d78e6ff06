#include "astronomy/engine/forecast_cell.h"

#include <cmath>

namespace orvane::astro {

std::string forecastCellKey(const ForecastCell& cell) {
  return std::to_string(cell.row) + ":" + std::to_string(cell.column);
}

std::optional<ForecastCell> nearestForecastCell(double referenceLongitude, double longitudeStep, double latitude,
                                                double longitude, const std::function<bool(const std::string&)>& hasCell) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
  const int row = static_cast<int>(std::lround(latitude / 0.25));
  while (longitude - referenceLongitude > 180.0) longitude -= 360.0;
  while (longitude - referenceLongitude < -180.0) longitude += 360.0;
  const int column = static_cast<int>(std::lround(longitude / longitudeStep));
  std::optional<ForecastCell> best;
  int bestDistance = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const ForecastCell cell{row + dr, column + dc};
      if (!hasCell(forecastCellKey(cell))) continue;
      const int distance = dr * dr + dc * dc;
      if (!best || distance < bestDistance) {
        best = cell;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace orvane::astro
