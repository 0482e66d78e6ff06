#include "geodata/elevation/core/hgt_tile_sampling.h"

#include <algorithm>
#include <cmath>

namespace orvane::geodata {

double sampleHgtTile(const HgtTile& tile, double latitude, double longitude) {
  const int n = tile.intervals;
  const auto side = static_cast<std::size_t>(n) + 1;
  if (n < 1 || tile.samples.size() < side * side || !std::isfinite(latitude) || !std::isfinite(longitude)) return 0.0;
  const double rowF = (latitude - tile.latitude) * n;
  const double colF = (longitude - tile.longitude) * n;
  const int row = static_cast<int>(std::clamp(std::floor(rowF), 0.0, static_cast<double>(n - 1)));
  const int col = static_cast<int>(std::clamp(std::floor(colF), 0.0, static_cast<double>(n - 1)));
  // Rows are stored from the north edge, so grid row r (counted from the
  // south) is stored row n - r.
  auto v = [&](int c, int r) {
    const std::int16_t raw = tile.samples[static_cast<std::size_t>(c) + static_cast<std::size_t>(n - r) * side];
    return raw == kHgtVoid ? 0.0 : static_cast<double>(raw);
  };
  const double a = v(col, row), b = v(col + 1, row), c = v(col, row + 1), d = v(col + 1, row + 1);
  const double wx = col + 1 - colF;
  const double wy = row + 1 - rowF;
  return (a * wx + b * (1 - wx)) * wy + (c * wx + d * (1 - wx)) * (1 - wy);
}

}  // namespace orvane::geodata
