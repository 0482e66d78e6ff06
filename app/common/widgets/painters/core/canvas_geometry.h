#pragma once

namespace orvane::common::inline widgets {

// Geometry that the custom painters share.

// A point on the sphere, degrees.
struct SphericalPoint {
  double latitude = 0;
  double longitude = 0;  // 0 <= longitude < 360 when returned by sphericalDestination
};

// The point reached on the unit sphere from (latitude, longitude) after
// `angularDistance` along `bearing` (all degrees); the longitude modulo 360.
SphericalPoint sphericalDestination(double latitude, double longitude, double angularDistance, double bearing);

// True when (x, y) lies within one viewport of margin around a canvas of
// width × height: -width <= x <= 2 width and -height <= y <= 2 height, edges included.
bool isWithinExtendedBounds(double x, double y, double width, double height);

}  // namespace orvane::common::widgets
