#pragma once

#include <utility>

namespace orvane::aerospace {

// Great-circle distance in metres between two points (degrees) on a sphere
// 12,742 km across, in the atan2 form the live map uses.
double haversineMetres(double latitude1, double longitude1, double latitude2, double longitude2);
// The same distance in the asin form (the haversine term capped at 1).
double greatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2);

// The point `distanceMetres` from a start on an initial bearing (degrees), on
// a sphere of radius 6,371 km; {latitude, longitude} in degrees, the longitude
// not wrapped.
std::pair<double, double> destinationPointMetres(double bearingDeg, double latitude, double longitude,
                                                 double distanceMetres);

}  // namespace orvane::aerospace
