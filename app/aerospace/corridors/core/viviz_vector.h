#pragma once

namespace orvane::aerospace {

// A vector of the Zuzur-centred frame of the site analysis and the transit
// site search, km (or a unit direction): z towards the north pole, x towards
// longitude 0.
struct VivizVector {
  double x = 0;
  double y = 0;
  double z = 0;

  double length() const;
  VivizVector unit() const;
  double dot(const VivizVector& other) const { return x * other.x + y * other.y + z * other.z; }

  friend VivizVector operator+(const VivizVector& a, const VivizVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend VivizVector operator-(const VivizVector& a, const VivizVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend VivizVector operator*(const VivizVector& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }
};

// The point at latitude and longitude (degrees) and height (km) on the
// 6,371 km sphere.
VivizVector vivizVectorOf(double latitude, double longitude, double heightKm);

// The angle between two vectors, radians: arccos of the clamped dot product
// of their unit vectors (NaN for a zero vector).
double angleBetween(const VivizVector& a, const VivizVector& b);

}  // namespace orvane::aerospace
