/*
 * Turns a step in metres into a new coordinate, or into nothing when the step leaves the point
 * where it was.
 */
#include "viewfinder/page/core/camera_nudge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

constexpr double kMetresPerDegree = 111320;
constexpr double kMaxLatitude = 85;
constexpr double kMinCosine = 0.05;
constexpr double kUnchangedDegrees = 1e-9;

}  // namespace

std::optional<common::GeoPoint> cameraPointMovedBy(const common::GeoPoint& point, double northMetres,
                                                   double eastMetres) {
  const double latitude = std::clamp(point.latitude + northMetres / kMetresPerDegree, -kMaxLatitude, kMaxLatitude);
  // Taken at the starting latitude, before the step: at 60 degrees it is 0.5, so 1,113.2 m east
  // adds 0.02 degrees.
  const double cosine = std::clamp(std::abs(std::cos(point.latitude * std::numbers::pi / 180)), kMinCosine, 1.0);
  const double longitude = point.longitude + eastMetres / (cosine * kMetresPerDegree);
  // Compared after the clamp, so a push north from latitude 85 counts as no change.
  if (std::abs(latitude - point.latitude) < kUnchangedDegrees &&
      std::abs(longitude - point.longitude) < kUnchangedDegrees) {
    return std::nullopt;
  }
  return common::GeoPoint{latitude, longitude};
}

}  // namespace orvane::viewfinder
