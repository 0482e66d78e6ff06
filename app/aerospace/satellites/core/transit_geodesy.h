#pragma once

#include <array>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The small ground operations of the transit engine and its users. Degrees
// for latitudes, longitudes and bearings; km unless a name says metres.

// A flat frame around a place: x east, y north, km.
struct LocalTangentProjection {
  double originLatitude = 0;
  double originLongitude = 0;
  double kmPerDegreeLongitude = 111.195;
  // The (x, y) of a point; the longitude difference is brought into
  // -180..180 first.
  std::array<double, 2> project(double latitude, double longitude) const;
};

// The box of a 3D model's vertices seen from above, km.
struct HorizontalExtent {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// The distance (km) of a place from a segment in the flat frame at the
// segment's start (111.19 km per degree, longitudes scaled by the cosine of
// the start latitude); beyond an end, the distance to that end.
double pointSegmentDistanceKm(double latitude, double longitude, double startLatitude, double startLongitude,
                              double endLatitude, double endLongitude);

// A place's distance (km) from a transit's centre line: the nearest of its
// segments with two or more points, the great-circle distance to its one
// point, or without a centre line the distance to the nearest centre point;
// none when both are missing.
std::optional<double> distanceToCentreLineKm(const std::optional<std::vector<LatLngPair>>& centreLine,
                                             const std::optional<LatLngPair>& nearestCentrePoint, double latitude,
                                             double longitude);

// Whether a place lies inside a corridor outline (even-odd rule along
// increasing longitude, longitudes as they stand); false without an outline
// of three or more vertices.
bool insideCorridor(const std::optional<std::vector<LatLngPair>>& outline, double latitude, double longitude);

// Whether a place lies inside a region outline, tested in the flat frame
// centred on the place.
bool insideRegion(const std::vector<LatLngPair>& outline, double latitude, double longitude);

// Centres the projection on (lat, lng): 111.195 km per degree of latitude,
// times |cos lat| clamped to 0.01..1 per degree of longitude.
void initLocalTangentProjection(LocalTangentProjection& projection, double latitude, double longitude);

// The initial great-circle bearing from one point to another, 0..360.
double initialBearingDeg(const common::GeoPoint& from, const common::GeoPoint& to);

// Vincenty's direct solution on the WGS-84 ellipsoid: the point `distanceM`
// metres from (lat, lng) along the initial bearing; longitude -180..180.
common::GeoPoint vincentyDestination(double latitude, double longitude, double bearingDeg, double distanceM);

// The WGS-84 geocentric radius at a geodetic latitude, metres.
double ellipsoidRadiusM(double latitudeDeg);

// The larger of the box's x and y spans, km; not a number when either is.
double largerHorizontalExtent(const HorizontalExtent& extent);

}  // namespace orvane::aerospace
