#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::viewfinder {

// How near two viewpoints must be, in degrees of latitude and of longitude,
// to count as one: closer than a quarter of a metre.
inline constexpr double kSameGeoPointDegrees = 2e-6;

// Whether the viewfinder may treat `next` as the viewpoint it already has:
// true when there was no viewpoint before, false when there is none now, else
// true when both coordinates differ by less than kSameGeoPointDegrees.
bool sameGeoPoint(const std::optional<common::GeoPoint>& previous, const std::optional<common::GeoPoint>& next);

}  // namespace orvane::viewfinder
