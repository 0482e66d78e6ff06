/*
 * Measures the bounding box of a flat coordinate list and blends two packed ARGB colours channel
 * by channel.
 */
#include "common/models/core/model_box_diagonal.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline models {

double modelBoxDiagonal(const std::vector<double>& coordinates) {
  if (coordinates.size() < 3) return 0;
  double low[3] = {coordinates[0], coordinates[1], coordinates[2]};
  double high[3] = {low[0], low[1], low[2]};
  // The first triple has seeded the bounds; an incomplete triple at the end is left out.
  for (std::size_t i = 3; i + 2 < coordinates.size(); i += 3) {
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], coordinates[i + axis]);
      high[axis] = std::max(high[axis], coordinates[i + axis]);
    }
  }
  return std::sqrt((high[0] - low[0]) * (high[0] - low[0]) + (high[1] - low[1]) * (high[1] - low[1]) +
                   (high[2] - low[2]) * (high[2] - low[2]));
}

std::uint32_t lerpArgb(std::uint32_t a, std::uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  std::uint32_t result = a & 0xFF000000u;
  for (const int shift : {16, 8, 0}) {
    // The channels become doubles because b may hold the smaller value, and an unsigned difference
    // would wrap. Going from 200 to 100 at t = 0.25 gives 175.
    const double from = (a >> shift) & 0xFF;
    const double to = (b >> shift) & 0xFF;
    result |= static_cast<std::uint32_t>(std::lround(from + (to - from) * t)) << shift;
  }
  return result;
}

}  // namespace orvane::common::models
