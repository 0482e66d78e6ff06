#pragma once

namespace orvane::base {

// A view direction: x east, y north, z up (unit length when made from angles).
struct UnitDirection {
  double x = 0;
  double y = 0;
  double z = 0;

  UnitDirection() = default;
  UnitDirection(double x, double y, double z) : x(x), y(y), z(z) {}
  // The direction of an azimuth (degrees clockwise from north) and elevation (degrees).
  static UnitDirection fromAzimuthElevation(double azimuthDegrees, double elevationDegrees);

  double dot(const UnitDirection& other) const { return x * other.x + y * other.y + z * other.z; }
};

// Elevation (degrees) of a direction of any length: asin(z / |v|) clamped; 0 for the zero vector.
double directionElevation(const UnitDirection& v);

// Azimuth (degrees) of a direction, atan2(x, y) brought into 0 <= a < 360.
double directionAzimuth(const UnitDirection& v);

}  // namespace orvane::base
