#pragma once

#include <string_view>

namespace orvane::astro {

// 5 km of arc on a sphere of radius 6371 km, in radians.
inline constexpr double kBorderSampleDistanceRadians = 0.0007848061528802386;

struct SpherePoint {
  double latitude;   // degrees
  double longitude;  // degrees, not wrapped into -180..180
};

// The point kBorderSampleDistanceRadians away from the start (degrees) along
// the initial bearing (degrees clockwise from north), on a sphere. The
// longitude is left unwrapped: from 179.99 east the result lies above 180.
SpherePoint sphereDestinationPoint(double latitude, double longitude, double bearingDegrees);

// Whether the place (degrees) lies within about 5 km of a zone border: true as
// soon as the offline zone at one of the points 5 km north, east, south and
// west (looked up in that order) differs from zoneName or is none.
bool isNearZoneBorder(std::string_view zoneName, double latitude, double longitude);

}  // namespace orvane::astro
