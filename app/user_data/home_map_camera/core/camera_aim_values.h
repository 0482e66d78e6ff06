#pragma once

#include <cstdint>

#include "astronomy/engine/body.h"

namespace orvane::user_data {

// Great-circle distance in metres on a sphere 12,742 km across (degrees in):
// the distance by which a suggestion checks that the camera pin stayed put.
double haversineMetres(double latitude1, double longitude1, double latitude2, double longitude2);

// The eye height for ground-level views: the camera height (metres) when it is
// above 0 and at most 3, else 1.5.
double eyeHeightMetres(double cameraHeightM);

// Azimuth and altitude of a body, degrees, without refraction.
struct BodyDirection {
  double azimuth = 0;
  double altitude = 0;
};

// The body's direction at an instant (ms since the epoch) for an observer at
// height 0 at the latitude and longitude (degrees): topocentric, of date.
BodyDirection bodyAzimuthAltitude(astro::Body body, std::int64_t epochMs, double latitude, double longitude);

}  // namespace orvane::user_data
