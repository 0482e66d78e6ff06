#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvane::astro {

// A cell of the cloud-forecast grid: its row (latitude / 0.25) and column
// (longitude / the grid's step, near the grid's reference longitude).
struct ForecastCell {
  int row;
  int column;
  friend bool operator==(const ForecastCell&, const ForecastCell&) = default;
};

// The key text of a cell in the grid's map: row, ":" and column.
std::string forecastCellKey(const ForecastCell& cell);

// The nearest existing cell of the nine around a point (degrees), searched
// rows −1, 0, +1 and within a row columns −1, 0, +1 (the first wins a tie);
// none when none of them exists. hasCell answers for a key of forecastCellKey.
std::optional<ForecastCell> nearestForecastCell(double referenceLongitude, double longitudeStep, double latitude,
                                                double longitude, const std::function<bool(const std::string&)>& hasCell);

}  // namespace orvane::astro
