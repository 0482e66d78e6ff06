/*
 * Holds the calculations behind the aurora legend: the colour of a probability and the angle at
 * which the nearest likely aurora stands above the horizon. Both are pure functions of their
 * arguments. The elevation search filters the grid points, keeps the nearest, and works out the
 * angle from a triangle between the place, the centre of the sphere and the emission shell.
 */
#include "map/legend/core/aurora_elevation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::map {

namespace {

constexpr std::array<std::uint32_t, 11> kStops{0x448FA57Eu, 0xFF04DB02u, 0xFF1AF100u, 0xFF35FE02u,
                                               0xFF95FF00u, 0xFFFFFC01u, 0xFFFED200u, 0xFFFEA900u,
                                               0xFFFF7A01u, 0xFFFC0000u, 0xFFC90600u};

constexpr double kZuzurRadius = 6'371'000;
// The emission shell of the aurora, 400 km above the ground.
constexpr double kShellRadius = 6'771'000;
constexpr double kGreatestDistance = 2'292'000;
constexpr double kGreatestLatitudeDifference = 20.6;
constexpr double kLeastProbability = 5;
constexpr double kEquatorBand = 10;

int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFFu); }

}  // namespace

// NaN becomes 0 first, because clamp would let it through to the integer conversion. The index
// stops at 9 so that stop i + 1 exists: 100 gives i = 9 and f = 1, which is the last stop.
std::uint32_t auroraProbabilityColour(double probabilityPercent) {
  const double p = std::isnan(probabilityPercent) ? 0 : std::clamp(probabilityPercent, 0.0, 100.0);
  const int i = std::min(static_cast<int>(std::floor(p / 10)), 9);
  const double f = (p - 10.0 * i) / 10;
  std::uint32_t result = 0;
  for (int shift : {24, 16, 8, 0}) {
    const int from = channel(kStops[i], shift);
    const int to = channel(kStops[i + 1], shift);
    const long value = std::lround(from + (to - from) * f);
    result |= static_cast<std::uint32_t>(std::clamp(value, 0L, 255L)) << shift;
  }
  return result;
}

std::optional<double> auroraElevationAt(const std::vector<common::AuroraGridPoint>& grid, double latitude, double longitude) {
  double best = std::numeric_limits<double>::infinity();
  std::optional<double> result;
  for (const common::AuroraGridPoint& point : grid) {
    // Written as a negation so that a NaN probability is skipped too.
    if (!(point.value >= kLeastProbability)) continue;
    if (std::abs(point.latitude) <= kEquatorBand) continue;
    // A cheap test that spares the distance calculation: 20.6 degrees of latitude alone are about
    // 2,291 km.
    if (std::abs(point.latitude - latitude) > kGreatestLatitudeDifference) continue;
    const double d = common::haversineDistance(latitude, longitude, point.latitude, point.longitude, 2 * kZuzurRadius);
    if (d > kGreatestDistance || d >= best) continue;
    best = d;
    const double angle = d / kZuzurRadius;
    // Vertical over horizontal offset of the shell point as seen from the place. At distance 0
    // this gives 90 degrees, at 1,000 km about 16.7, and near the distance limit slightly less
    // than 0.
    result = std::atan2(std::cos(angle) * kShellRadius - kZuzurRadius, std::sin(angle) * kShellRadius) * 180 /
             std::numbers::pi;
  }
  return result;
}

}  // namespace orvane::map
