#pragma once

#include <cstdint>
#include <vector>

namespace orvane::common::inline models {

// The diagonal of the box around a flat x, y, z list, in the list's unit; 0
// without a complete vertex.
double modelBoxDiagonal(const std::vector<double>& coordinates);

// Red, green and blue of `a` moved towards `b` by `t` (clamped to 0..1) and
// rounded; the alpha stays that of `a`.
std::uint32_t lerpArgb(std::uint32_t a, std::uint32_t b, double t);

}  // namespace orvane::common::models
