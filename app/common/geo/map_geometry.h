#pragma once

#include <optional>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// Sides of a latitude/longitude box for clipping polygons to it before they
// are drawn (the clip takes the sides west, east, south, north in turn). The
// inside tests count a not-a-number coordinate as outside. Intersections are
// linear in degrees along the segment a-b, which must cross the side's line.
bool insideEastSide(const GeoBox& box, const GeoPoint& point);   // longitude <= east
bool insideSouthSide(const GeoBox& box, const GeoPoint& point);  // latitude >= south
bool insideNorthSide(const GeoBox& box, const GeoPoint& point);  // latitude <= north
GeoPoint intersectEastSide(const GeoBox& box, const GeoPoint& a, const GeoPoint& b);
GeoPoint intersectWestSide(const GeoBox& box, const GeoPoint& a, const GeoPoint& b);
GeoPoint intersectSouthSide(const GeoBox& box, const GeoPoint& a, const GeoPoint& b);

// Where segment a-b meets the parallel `latitude` / the meridian `longitude` (degrees).
GeoPoint intersectAtLatitude(const GeoPoint& a, const GeoPoint& b, double latitude);
GeoPoint intersectAtLongitude(const GeoPoint& a, const GeoPoint& b, double longitude);

// Ground metres per pixel of the 256-pixel Web Mercator tiles at `zoom`
// (negative zooms allowed) and `latitude` (degrees, clamped to -85..85).
double metresPerPixel(int zoom, double latitude);

// The integer zoom at which the box's larger side (at least 0.001 degrees)
// fits the world's 360 degrees: floor(log2(360 / span)) clamped to 0..22; 0
// without a box or with an edge that is not a number.
int zoomToFitBounds(const std::optional<GeoBox>& box);

}  // namespace orvane::common::geo
