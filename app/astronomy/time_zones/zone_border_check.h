#pragma once

#include <string_view>

namespace orvane::astro {

// How far from the place the border check samples the zone, metres along the
// 6,371 km sphere.
inline constexpr double kBorderSampleDistanceMetres = 5000.0;

// Whether the place (degrees) lies within about 5 km of a zone border: true as
// soon as the offline zone at one of the points kBorderSampleDistanceMetres
// north, east, south and west (looked up in that order, longitudes not
// wrapped: from 179.99 east the sample lies above 180) differs from zoneName
// or is none.
bool isNearZoneBorder(std::string_view zoneName, double latitude, double longitude);

}  // namespace orvane::astro
