#pragma once

#include <span>

#include "common/geo/geo_point.h"

namespace orvane::geodata {

// Whether a point lies in a ring of points in drawing order, by the even-odd
// rule with a ray towards the north. Only the edges between consecutive
// points count: a ring is closed by repeating its first point, as KML does.
// A ring of fewer than 3 points, or a coordinate that is not a number,
// contains nothing.
bool pointInPolygon(std::span<const common::GeoPoint> ring, double latitude, double longitude);

}  // namespace orvane::geodata
