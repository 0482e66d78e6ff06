#pragma once

#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The sphere every corridor computation works on (km).
inline constexpr double kCorridorEarthRadiusKm = 6371.0;
// Kilometres per degree of latitude on the corridor sphere, rounded as the
// flat local frames and the site-search grid use it.
inline constexpr double kCorridorKmPerDegree = 111.195;
// Feet to km, for aircraft altitudes.
inline constexpr double kKmPerFoot = 0.0003048;

// Great-circle (haversine) distance in km between two points in degrees on
// the 6,371 km sphere; antipodal points give half the circumference, never a
// failure.
double corridorDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

// The point reached from (latitude, longitude) in degrees after `distanceKm`
// along `bearing` (radians clockwise from north) on the 6,371 km sphere; a
// negative distance goes the other way. The longitude is in [-180, 180).
common::GeoPoint corridorDestinationPoint(double distanceKm, double latitude, double longitude, double bearing);

// The ground distance in km at which an aircraft at `aircraftAltitudeFeet`
// stands 1 degree above the horizon of an observer `observerHeightMetres`
// above the sea-level sphere; 0 when the observer is at or above the aircraft.
double aircraftVisibilityRangeKm(double observerHeightMetres, double aircraftAltitudeFeet);

}  // namespace orvane::aerospace
