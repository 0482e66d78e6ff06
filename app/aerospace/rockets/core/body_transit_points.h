#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "astronomy/engine/body.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// A timed position of a flying object: its sub-point (degrees), height (km
// above sea level) and instant.
struct TimedTrackPoint {
  double latitude = 0;
  double longitude = 0;
  double heightKm = 0;
  base::DateTime instant{};
};

// Where on the ground the object is seen on the centre of the Sun or the
// Moon at one track point, and how far that place may move and still see it
// inside the disc.
struct BodyTransitPoint {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees [-180, 180)
  double halfWidthKm = 0;
  base::DateTime instant{};
  double bodyAzimuthDeg = 0;  // seen from the centre point
  double nearExtentKm = 0;    // toward the sub-point, 0 when not found
  double farExtentKm = 0;     // away from it, 0 when not found
  bool operator==(const BodyTransitPoint&) const = default;
};

// Ground elevation (km) at a latitude and longitude, or nothing (counts 0).
using GroundElevationKm = std::function<std::optional<double>(double latitude, double longitude)>;

// The transit points of the track's usable points, in track order (body: Sun or Moon).
std::vector<BodyTransitPoint> trackBodyTransitPoints(astro::Body body, const std::vector<TimedTrackPoint>& track,
                                                     const GroundElevationKm& elevation = {});

// The point at `distanceKm` along the bearing (degrees) on the 6371 km sphere;
// the longitude wrapped into [-180, 180).
std::pair<double, double> sphereDestinationKm(double latitude, double longitude, double bearingDegrees,
                                              double distanceKm);

// The ground distance (km) from the sub-point to where the line from the
// body (altitude degrees, distance km) through the object (height h km)
// meets the sphere; infinite when it misses.
double transitDistanceEstimate(double bodyAltitudeDeg, double heightKm, double bodyDistanceKm);

}  // namespace orvane::aerospace
