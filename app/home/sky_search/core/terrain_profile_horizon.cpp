#include "home/sky_search/core/terrain_profile_horizon.h"

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"

namespace orvane::home {
namespace {

// The planet's diameter (metres): a refraction coefficient of 0.13 lifts a
// sample by 0.13 × d / (2R) radians.
constexpr double kEarthDiameterMetres = 12'756'274.0;
constexpr double kRefractionCoefficient = 0.13;

}  // namespace

std::optional<double> terrainProfileHorizon(const common::ElevationGrid& ground, double eyeHeight,
                                            double maxDistanceMetres, const common::GeoPoint& point,
                                            double bearingDegrees) {
  const common::GeoPoint far = common::destinationPoint(point, maxDistanceMetres, bearingDegrees);
  const std::optional<double> nearGround = ground.elevationAt(point.latitude, point.longitude);
  if (!nearGround || !ground.elevationAt(far.latitude, far.longitude)) return std::nullopt;
  const double distance = common::geodesicDistance(point, far);
  if (!std::isfinite(distance)) return std::nullopt;
  const long steps = static_cast<long>(std::floor(distance / kHorizonProfileStepMetres));
  if (steps <= 0) return std::nullopt;

  const double eye = *nearGround + eyeHeight;
  std::optional<double> best;
  for (long i = 1; i <= steps; ++i) {
    const double f = static_cast<double>(i) / static_cast<double>(steps);
    const common::GeoPoint sample{point.latitude + (far.latitude - point.latitude) * f,
                                  point.longitude + (far.longitude - point.longitude) * f};
    const std::optional<double> elevation = ground.elevationAt(sample.latitude, sample.longitude);
    if (!elevation) continue;
    const double sampleDistance = static_cast<double>(i) * (distance / static_cast<double>(steps));
    const double lift = kRefractionCoefficient * sampleDistance / kEarthDiameterMetres * 180.0 / std::numbers::pi;
    const double angle = common::elevationAngleBetween(point, sample, eye, *elevation) + lift;
    if (std::isfinite(angle) && (!best || angle > *best)) best = angle;
  }
  return best;
}

}  // namespace orvane::home
