#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/sky/core/cloud_light.h"
#include "common/geo/geo_point.h"

namespace orvane::weather {

using common::GeoPoint;

// Angles in degrees, distances in metres, on the 6,371 km sphere.

// The convex outline of `points` around `centre`, by their planar offsets
// (x = r sin b, y = r cos b for bearing b and distance r from the centre):
// the lower chain then the upper chain of a monotone-chain hull. Five points
// or fewer come back sorted by x, then y. Answers the given points.
std::vector<GeoPoint> convexOutlineAround(const GeoPoint& centre, const std::vector<GeoPoint>& points);

// The points farther than `distance` (great circle) from `centre`, in order.
std::vector<GeoPoint> pointsBeyond(const GeoPoint& centre, const std::vector<GeoPoint>& points, double distance);

// 120 points at `distance` from `centre`, at bearings 0, 3, ... 357.
std::vector<GeoPoint> ringAround(const GeoPoint& centre, double distance);

// A point of the straight line a + (b - a) t between two earth-centred
// Cartesian positions (metres): its height above the sphere and its place.
struct LinePoint {
  double height = 0;
  GeoPoint point;
};
LinePoint pointAlongLine(const std::array<double, 3>& a, const std::array<double, 3>& b, double t);

using common::UnitColour;
using common::sunlitCloudTint;
using common::argbFromUnit;

// The faint sky scatter that cloud colours are mixed into.
UnitColour skyScatterBase();

// `base` darkened by and mixed with `cloud` at `weight`, as ARGB.
std::uint32_t mixCloudColour(const UnitColour& base, const std::optional<UnitColour>& cloud, double weight);

}  // namespace orvane::weather
