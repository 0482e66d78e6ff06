/*
 * Interpolates along a great circle. The constructor turns both ends into unit vectors and keeps
 * the angle between them with its sine; pointAt then weights the two vectors by the fraction and
 * converts the sum back to degrees, so sampling many points repeats none of the end trigonometry.
 */
#include "viewfinder/peaks/core/great_circle_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

std::array<double, 3> unitVector(double latitude, double longitude) {
  const double phi = latitude * kDegree, lambda = longitude * kDegree;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

}  // namespace

GreatCircleArc::GreatCircleArc(double startLatitude, double startLongitude, double endLatitude, double endLongitude)
    : start_(unitVector(startLatitude, startLongitude)), end_(unitVector(endLatitude, endLongitude)) {
  // Rounding can carry the dot product of two unit vectors just past 1, where acos would return
  // NaN.
  const double dot = start_[0] * end_[0] + start_[1] * end_[1] + start_[2] * end_[2];
  omega_ = std::acos(std::clamp(dot, -1.0, 1.0));
  sinOmega_ = std::sin(omega_);
}

std::pair<double, double> GreatCircleArc::pointAt(double fraction) const {
  double a = 1 - fraction, b = fraction;
  // Nearly coincident ends: the slerp weights lose precision, linear ones do not.
  if (sinOmega_ >= 1e-12) {
    a = std::sin((1 - fraction) * omega_) / sinOmega_;
    b = std::sin(fraction * omega_) / sinOmega_;
  }
  const double x = a * start_[0] + b * end_[0];
  const double y = a * start_[1] + b * end_[1];
  const double z = a * start_[2] + b * end_[2];
  // Linear weights give a point inside the sphere, so z is divided by the length; a zero-length
  // sum answers latitude 0.
  const double length = std::sqrt(x * x + y * y + z * z);
  const double latitude = std::asin(std::clamp(length > 0 ? z / length : 0.0, -1.0, 1.0)) / kDegree;
  return {latitude, std::atan2(y, x) / kDegree};
}

}  // namespace orvane::viewfinder
