#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// WGS-84 ellipsoid (metres).
inline constexpr double kWgs84SemiMajorAxis = 6378137.0;
inline constexpr double kWgs84SemiMinorAxis = 6356752.314245;
inline constexpr double kWgs84Flattening = 0.003352810664775694;

// The sphere of the spherical formulas (metres).
inline constexpr double kSphereRadiusMetres = 6371000.0;
inline constexpr double kSphereDiameterMetres = 12742000.0;

// Answer of the ellipsoid inverse problem.
struct VincentyResult {
  double bearingDegrees = 0;  // initial bearing, 0 <= b < 360
  double distanceMetres = 0;  // geodesic distance
};

// Vincenty's inverse method on WGS-84, at most 20 passes. Nearly antipodal
// pairs that do not converge get the twentieth pass's values, unmarked.
VincentyResult vincentyInverse(const GeoPoint& from, const GeoPoint& to);
// Geodesic distance in metres (vincentyInverse).
double geodesicDistance(const GeoPoint& from, const GeoPoint& to);
// Initial geodesic bearing in degrees, 0 <= b < 360 (vincentyInverse).
double vincentyBearing(const GeoPoint& from, const GeoPoint& to);
// Whether a target from `from` towards `to` lies eastward: the initial
// bearing (vincentyBearing when both points are given, else
// `fallbackAzimuth`, degrees) is below 180; a NaN bearing is not.
bool isEastward(const std::optional<GeoPoint>& from, const std::optional<GeoPoint>& to, double fallbackAzimuth);
// Same as geodesicDistance.
double distanceBetween(const GeoPoint& a, const GeoPoint& b);
// Same as vincentyBearing.
double bearingBetween(const GeoPoint& a, const GeoPoint& b);

// The longitude a fraction `t` of the way from a to b (degrees) the short
// way round, across the antimeridian where that is shorter, in −180..180.
double interpolateLongitude(double a, double b, double t);

// Vincenty's direct method on WGS-84 (at most 20 passes): the point reached from
// `from` after `distanceMetres` along the initial bearing (degrees). The
// longitude is wrapped into -180 <= lng < 180; a distance of exactly 0 returns
// `from` unchanged.
GeoPoint destinationPoint(const GeoPoint& from, double distanceMetres, double bearingDegrees);

// Destination on the 6,371 km sphere (degrees, metres); the longitude is not wrapped.
GeoPoint destinationOnSphere(double latitude, double longitude, double bearingDegrees, double distanceMetres);

// Spherical initial bearing from point 1 to point 2 (degrees in and out), 0 <= b < 360.
double initialBearing(double latitude1, double longitude1, double latitude2, double longitude2);

// Haversine great-circle distance on a sphere of the given diameter (degrees in;
// the result has the diameter's unit).
double haversineDistance(double latitude1, double longitude1, double latitude2, double longitude2,
                         double sphereDiameter);

// Great-circle (haversine) distance in km on a sphere of radius 6371 km,
// between two latitude-longitude pairs in degrees: the distance by which the
// location service tells whether a new position moved.
double greatCircleDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

// Haversine distance in metres on a sphere 12,742,017.6 m across: the
// distance of the offline point lookups and the marker rooftop checks.
double haversineDistanceMeters(const GeoPoint& a, const GeoPoint& b);

// Direction and distances from an observer to a target at a height.
struct LookAngles {
  double azimuth = 0;           // degrees clockwise from north, 0 <= a < 360
  double elevation = 0;         // degrees
  double groundDistanceKm = 0;  // along the sphere
  double slantRangeKm = 0;      // straight line
};

// Look angles on the sphere from an observer to a target (degrees, heights in metres).
// Less than 1 m apart, the elevation is +90 when the target is at least as high, else -90.
LookAngles lookAnglesTo(double observerLatitude, double observerLongitude, double observerHeightMetres,
                        double targetLatitude, double targetLongitude, double targetHeightMetres);

// True when the scene lies within the camera's horizontal field of view:
// |bearing(camera, scene) - cameraDirection| (wrapped) <= halfViewAngle (degrees).
// The camera's aim azimuth and half angle of view are passed in by the pin state.
bool isSceneInCameraView(const GeoPoint& camera, const GeoPoint& scene, double cameraDirectionDegrees,
                         double halfHorizontalViewAngleDegrees);

// The point `distanceMetres` from `target` from which the geodesic bearing to the
// target is `wantedBearingDegrees` (corrected up to 6 times, to within 1e-7 degrees).
GeoPoint pointSeeingTargetAt(const GeoPoint& target, double distanceMetres, double wantedBearingDegrees);

}  // namespace orvane::common::geo
