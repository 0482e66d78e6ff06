#pragma once

#include "aerospace/corridors/core/corridor_records.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// A position in the flat local frame of a query point: km east and km north.
struct CorridorLocalPoint {
  double x = 0;
  double y = 0;
};

// Where (latitude, longitude) lies in the local frame around `origin`:
// x = ((lon - origin lon + 540) mod 360 - 180) × 111.195 × cos(origin lat), y = (lat - origin lat) × 111.195.
CorridorLocalPoint corridorLocalPoint(const common::GeoPoint& origin, double latitude, double longitude);

// The section a fraction `t` of the way from `a` to `b`: latitude, edges and
// altitudes linear; the longitude along the shorter way round, in [-180, 180);
// the bearing turned the shorter way (not normalised); the samples of `b`
// from t = 0.5 on (and for a t that is not a number), else of `a`; no
// observations.
CorridorSection interpolateCorridorSection(const CorridorSection& a, const CorridorSection& b, double t);

}  // namespace orvane::aerospace
