#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// |dLat| <= 1e-6 and |dLng| <= 1e-6 (degrees); a missing first point gives false.
// Keeps the viewfinder from reloading its scene for the same camera point.
bool pointsMatchWithin1e6(const std::optional<GeoPoint>& a, const GeoPoint& b);

// |dLat| < 1e-6 and |dLng| < 1e-6: coinciding camera and scene points.
bool pointsMatchBelow1e6(const GeoPoint& a, const GeoPoint& b);

// |dLat| < 1e-4 and |dLng| < 1e-4; a missing second point gives false.
// Tells whether a selected point is the camera pin or the scene pin.
bool pointsMatchBelow1e4(const GeoPoint& a, const std::optional<GeoPoint>& b);

// "lat,lng[,altitude]" with each number as trimmedSixDecimals; the altitude only
// when given and finite: (45.5, 7.25) at 1200 -> "45.5,7.25,1200".
std::string coordinateText(const GeoPoint& point, std::optional<double> altitude = std::nullopt);

}  // namespace orvane::common::geo
