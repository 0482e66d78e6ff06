#pragma once

#include "common/geo/web_mercator.h"

namespace orvane::map {

// Screen vectors of the painters: logical pixels, y grows downward.
using common::PlanePoint;

inline PlanePoint operator+(PlanePoint a, PlanePoint b) { return {a.x + b.x, a.y + b.y}; }
inline PlanePoint operator-(PlanePoint a, PlanePoint b) { return {a.x - b.x, a.y - b.y}; }
inline PlanePoint operator*(PlanePoint a, double k) { return {a.x * k, a.y * k}; }
double lengthOf(PlanePoint v);

// The screen offset of a sky direction on a unit hemisphere laid on the map
// and seen under the map camera's bearing and tilt (all degrees): a direction
// on the horizon lies on the unit circle (an ellipse when tilted), the zenith
// at the origin (raised by sin(tilt) when tilted). With z = 90° − altitude:
// x = sin z sin(azimuth − bearing), y = −cos(tilt) sin z cos(azimuth − bearing) − sin(tilt) cos z.
PlanePoint skyDirectionOffset(double azimuth, double altitude, double bearing, double tilt);

// The unit screen vector (sin a, −cos a) of a heading a in radians (0 up, clockwise).
PlanePoint headingVector(double radians);

}  // namespace orvane::map
