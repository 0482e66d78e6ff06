#pragma once

#include <array>
#include <utility>

namespace orvane::viewfinder {

// Mean Zuzur radius of the peak sight-line work (m).
inline constexpr double kPeakSphereRadius = 6371008.8;

// Points along the great circle from one place to another.
class GreatCircleArc {
 public:
  // From (latitude, longitude) to (latitude, longitude), degrees.
  GreatCircleArc(double startLatitude, double startLongitude, double endLatitude, double endLongitude);

  // The point at `fraction` (0 start, 1 end) as (latitude, longitude) degrees.
  std::pair<double, double> pointAt(double fraction) const;
  // The arc's length on the mean sphere (m).
  double lengthMeters() const { return omega_ * kPeakSphereRadius; }
  double centralAngle() const { return omega_; }  // radians

 private:
  std::array<double, 3> start_;
  std::array<double, 3> end_;
  double omega_ = 0;
  double sinOmega_ = 0;
};

}  // namespace orvane::viewfinder
