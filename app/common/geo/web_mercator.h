#pragma once

#include "common/geo/geo_point.h"
#include "common/geo/plane_point.h"

namespace orvane::common::inline geo {

// Web Mercator arithmetic: 256-pixel tiles, x east from longitude -180, y south
// from the top edge; fractional zooms allowed.

// The latitude limit of the square Web Mercator world (degrees).
inline constexpr double kWebMercatorMaxLatitude = 85.05112878;

// World pixel x of a longitude at a zoom: (lng + 180) / 360 * 256 * 2^zoom.
double lngToWorldPixelX(double longitude, double zoom);
// World pixel y of a latitude at a zoom, with sin(latitude) clamped to +-0.9999.
double latToWorldPixelY(double latitude, double zoom);

// Unit-square position (0..1) of a point, latitude clamped to +-85.05112878.
PlanePoint webMercatorFraction(const GeoPoint& point);
// Same as webMercatorFraction.
PlanePoint unitMercatorOf(const GeoPoint& point);
// World pixel position in a world `worldSizePixels` wide, latitude clamped to +-85.05112878.
PlanePoint worldPixelOf(const GeoPoint& point, double worldSizePixels);

}  // namespace orvane::common::geo
