#pragma once

namespace orvane::base {

// A direction or offset in the observer's local frame: x east, y north, z up
// (unit length when made from angles).
struct LocalVector {
  double x = 0;
  double y = 0;
  double z = 0;

  // The unit vector towards an azimuth (degrees clockwise from north) and an
  // elevation (degrees above the horizon).
  static LocalVector fromAzimuthElevation(double azimuthDegrees, double elevationDegrees);

  double dot(const LocalVector& other) const { return x * other.x + y * other.y + z * other.z; }

  friend bool operator==(const LocalVector&, const LocalVector&) = default;
};

// a × b.
LocalVector crossProduct(const LocalVector& a, const LocalVector& b);

// Elevation (degrees) of a vector of any length: asin(z / |v|) clamped; 0 for the zero vector.
double directionElevation(const LocalVector& v);

// Azimuth (degrees) of a vector, atan2(x, y) brought into 0 <= a < 360.
double directionAzimuth(const LocalVector& v);

}  // namespace orvane::base
