#include "viewfinder/overlays/core/sky_dome_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

}  // namespace

double skyDomeRadius(double width, double height) { return 0.38 * std::min(width, height); }

common::PlanePoint projectAltAzToOffset(common::PlanePoint centre, double altitude, double azimuth, double radius,
                                        double heading, double tilt) {
  const double zenith = (90 - altitude) * kRadians;
  const double alpha = (azimuth - 90) * kRadians;
  const double x = std::cos(alpha) * std::sin(zenith);
  const double y = std::sin(alpha) * std::sin(zenith);
  const double z = std::cos(zenith);
  const double theta = -heading * kRadians;
  const double x1 = std::cos(theta) * x - std::sin(theta) * y;
  const double y1 = std::sin(theta) * x + std::cos(theta) * y;
  const double phi = tilt * kRadians;
  const double y2 = std::cos(phi) * y1 - std::sin(phi) * z;
  return {centre.x + radius * x1, centre.y + radius * y2};
}

}  // namespace orvane::viewfinder
