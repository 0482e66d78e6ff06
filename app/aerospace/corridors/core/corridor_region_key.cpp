#include "aerospace/corridors/core/corridor_region_key.h"

#include <cmath>
#include <stdexcept>

namespace orvane::aerospace {
namespace {

constexpr double kCellDegrees = 0.25;

long long cellOf(double degrees) {
  const double cell = std::floor(degrees / kCellDegrees);
  // A cell of a real coordinate is at most a few thousand; anything else has
  // no cell (and would not convert to an integer).
  if (!std::isfinite(cell) || std::abs(cell) > 1e15) {
    throw std::invalid_argument("corridor region key of a coordinate that is not finite");
  }
  return static_cast<long long>(cell);
}

}  // namespace

std::string corridorRegionKey(int days, double latitude, double longitude) {
  return "v1_" + std::to_string(cellOf(latitude)) + "_" + std::to_string(cellOf(longitude)) + "_" +
         std::to_string(days);
}

}  // namespace orvane::aerospace
