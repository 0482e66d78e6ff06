#include "common/geo/geoid_grid.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline geo {
namespace {

constexpr double kStepDegrees = 0.25;
constexpr double kMetresPerFoot = 0.3048;

}  // namespace

std::optional<GeoidGrid> GeoidGrid::fromBytes(std::vector<std::uint8_t> bytes) {
  if (bytes.size() != kByteCount) return std::nullopt;
  return GeoidGrid(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

double GeoidGrid::sampleMetres(int row, int column) const {
  const std::size_t offset = 2 * (static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column));
  const auto& bytes = *bytes_;
  const auto raw = static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
  return static_cast<std::int16_t>(raw) / 100.0;
}

double geoidUndulation(const GeoidGrid& grid, double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nan("");
  const double phi = std::clamp(latitude, -90.0, 90.0);
  const double lambda = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
  const double y = (90.0 - phi) / kStepDegrees;
  const int row = static_cast<int>(std::clamp(std::floor(y), 0.0, static_cast<double>(GeoidGrid::kRows - 2)));
  const double fy = y - row;
  const double x = lambda / kStepDegrees;
  const double floorX = std::floor(x);
  const int column = static_cast<int>(floorX) % GeoidGrid::kColumns;
  const double fx = x - floorX;
  const int nextColumn = (column + 1) % GeoidGrid::kColumns;
  return (1 - fy) * (1 - fx) * grid.sampleMetres(row, column) + fy * (1 - fx) * grid.sampleMetres(row + 1, column) +
         (1 - fy) * fx * grid.sampleMetres(row, nextColumn) + fy * fx * grid.sampleMetres(row + 1, nextColumn);
}

double geometricAltitudeMslFeet(const GeoidGrid& grid, double latitude, double longitude, double altitudeFeet) {
  return altitudeFeet - geoidUndulation(grid, latitude, longitude) / kMetresPerFoot;
}

GeometricAltitudeMslFunction geometricAltitudeMslFunction(GeoidGrid grid) {
  return [grid = std::move(grid)](double latitude, double longitude, double altitudeFeet) {
    return geometricAltitudeMslFeet(grid, latitude, longitude, altitudeFeet);
  };
}

}  // namespace orvane::common::geo
