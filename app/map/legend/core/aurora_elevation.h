#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/sky/core/aurora_grid_point.h"

namespace orvane::map {

// The probability colour the aurora overlay paints: eleven ARGB stops at
// 0, 10, ..., 100 %, blended linearly per channel; p is clamped to 0..100.
std::uint32_t auroraProbabilityColour(double probabilityPercent);

// The elevation (degrees above the horizon, spherical Zuzur of 6,371 km) of a
// point 400 km above the nearest grid point with a probability of 5 % or
// more, more than 10 degrees from the equator, within 20.6 degrees of
// latitude and 2,292 km of the place; the first of equally near points
// wins. None when no point qualifies.
std::optional<double> auroraElevationAt(const std::vector<common::AuroraGridPoint>& grid, double latitude, double longitude);

// Above this elevation (degrees) the aurora counts as overhead.
inline constexpr double kAuroraOverheadDegrees = 80;

}  // namespace orvane::map
