#pragma once

namespace orvane::astro::sky {

// A point of the Milky-Way arc: galactic latitude 0 at the galactic longitude,
// with its altitude and azimuth for the place (degrees, no refraction).
struct SkyArcPoint {
  double galacticLongitude = 0;
  double altitude = 0;
  double azimuth = 0;
};

// The galactic longitudes of the arc points, in order (degrees).
inline constexpr double kMilkyWayArcLongitudes[] = {30, 27, 22, 16, 9, 0, -9, -16, -22, -27};

}  // namespace orvane::astro::sky
