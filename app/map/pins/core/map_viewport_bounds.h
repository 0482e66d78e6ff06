#pragma once

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"

namespace orvane::map {

// The longitude (degrees) at a world pixel x of the Web Mercator world of
// 256 x 2^zoom pixels: x / (256 x 2^zoom) x 360 - 180.
double worldPixelToLongitude(double x, double zoom);
// The latitude (degrees) at a world pixel y (downwards from the top edge):
// atan(sinh(pi - 2 pi y / (256 x 2^zoom))).
double worldPixelToLatitude(double y, double zoom);

// The box a map viewport shows around its centre, grown by `margin` times
// its size (0 the viewport itself, 0.5 a box 1.5 times as wide and high);
// width and height in logical pixels. Longitudes are clamped to -180..180,
// latitudes to -85..85.
common::GeoBox visibleMapBounds(const common::GeoPoint& centre, double width, double height, double zoom,
                                double margin);

// The box grown by 700 m on each side: latitudes clamped to -85..85,
// longitudes wrapped into -180..180 (the east-west growth is taken at the
// box's middle latitude).
common::GeoBox padBoundsBy700m(const common::GeoBox& box);
// The box around a marker query: padBoundsBy700m of the box.
common::GeoBox paddedBounds(const common::GeoBox& box);

}  // namespace orvane::map
