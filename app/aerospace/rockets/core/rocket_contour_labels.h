#pragma once

#include <cstddef>
#include <vector>

#include "aerospace/rockets/core/plume_altitude_contours.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// Where a contour's label goes: the contour's index and the point.
struct RocketContourLabel {
  std::size_t contour = 0;
  common::GeoPoint position{};
  bool operator==(const RocketContourLabel&) const = default;
};

// One label per contour of at least four points, level by level from the
// lowest, at the point nearest the contour's middle that lies at least 250 km
// (flat distance) from the labels placed so far, else at the point farthest
// from them.
std::vector<RocketContourLabel> placeContourLabels(const std::vector<PlumeContour>& contours);

}  // namespace orvane::aerospace
