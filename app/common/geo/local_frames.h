#pragma once

#include <array>
#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// Three components: east, north, up in a local frame; x, y, z in ECEF.
using Vec3 = std::array<double, 3>;
// A 3 x 3 matrix, row by row.
using Matrix3 = std::array<double, 9>;

// The local east-north-up axes of a place, as ECEF unit vectors.
struct LocalBasis {
  Vec3 east;
  Vec3 north;
  Vec3 up;
};

// Where a distant point appears from an eye point.
struct ApparentPosition {
  double bearingRadians = 0;  // clockwise from north
  double rangeMetres = 0;     // horizontal
  double east = 0;            // metres in the eye's local frame
  double north = 0;
  double up = 0;  // from the eye's height datum, so it includes the eye height
};

// East-north-up basis at a latitude and longitude (degrees).
LocalBasis localEnuBasis(double latitude, double longitude);

// M v, or M^T v when `transposed` is set.
Vec3 multiplyMatrix3Vector(const Matrix3& m, const Vec3& v, bool transposed);

// Elevation angle (degrees) of Q seen from P on the WGS-84 ellipsoid, heights in
// metres; 0 when the two positions coincide.
double elevationAngleBetween(const GeoPoint& p, const GeoPoint& q, double heightP, double heightQ);

// Where a sample appears from an eye at `eyeHeight` (m) that sees it along
// `bearingRadians` at `distanceMetres` (used as given) under the true
// elevation angle `elevationDegrees`: lifted by `refractionDegrees`, else by
// 0.13 times the distance over twice the WGS-84 semi-major axis, at the slant
// range distance / max(|cos elevation|, 1e-6).
ApparentPosition apparentPositionAlong(double bearingRadians, double distanceMetres, double elevationDegrees,
                                       double eyeHeight, std::optional<double> refractionDegrees = std::nullopt);

// Apparent direction of a target from an eye, with terrestrial refraction:
// `refractionDegrees`, else 0.13 times the distance over twice the WGS-84
// semi-major axis (heights in metres, positions in degrees).
ApparentPosition apparentDirectionToPoint(double targetHeight, double eyeHeight, double targetLatitude,
                                          double eyeLatitude, double targetLongitude, double eyeLongitude,
                                          std::optional<double> refractionDegrees = std::nullopt);

// True when a ray from the local point (east, north metres; height metres) along
// azimuth/elevation (degrees) does not meet the 6,371 km sphere; false for a non-finite input.
bool rayClearsViviz(double east, double north, double azimuthDegrees, double elevationDegrees, double height);

}  // namespace orvane::common::inline geo
