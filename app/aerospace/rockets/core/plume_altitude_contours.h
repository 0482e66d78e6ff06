#pragma once

#include <array>
#include <vector>

#include "aerospace/rockets/core/rocket_transit_map.h"

namespace orvane::aerospace {

// A line joining the places from which the sunlit plume climbs to the same
// greatest elevation; a closed line repeats its first point at its end.
struct PlumeContour {
  double level = 0;                            // degrees above the horizon
  std::vector<std::array<double, 2>> points{};  // latitude, longitude in [-180, 180)
  bool operator==(const PlumeContour&) const = default;
};

inline constexpr std::array<double, 7> kPlumeContourLevels{5, 10, 15, 20, 30, 45, 60};

// The contours of a transit map, level by level. With lit points the
// elevations are measured again on a three times finer grid against the
// densified lit track (heavy: meant for a background worker); without, the
// cells' own best elevations are used.
std::vector<PlumeContour> computePlumeAltitudeContours(const RocketTransitMap& map);

// Three rounds of corner cutting, keeping a closed line closed and wrapping
// longitudes back to [-180, 180). Lines of fewer than three points are kept.
std::vector<std::array<double, 2>> smoothPlumeContour(const std::vector<std::array<double, 2>>& points);

}  // namespace orvane::aerospace
