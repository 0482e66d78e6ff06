#include "common/terrain/core/terrain_horizon_profile.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "common/geo/geodesy.h"

namespace orvane::common::inline terrain {
namespace {

constexpr double kEarthDiameterMetres = 12'742'000.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

std::vector<double> terrainHorizonProfile(const ElevationGrid& ground, const GeoPoint& point) {
  std::vector<double> profile(360, 0.0);
  const std::optional<double> eye = ground.elevationAt(point.latitude, point.longitude);
  if (!eye) return profile;
  const int steps = static_cast<int>(kHorizonProfileReachMetres / kHorizonProfileSampleMetres);
  for (int azimuth = 0; azimuth < 360; ++azimuth) {
    std::optional<double> best;
    for (int i = 1; i <= steps; ++i) {
      const double distance = i * kHorizonProfileSampleMetres;
      const GeoPoint sample = destinationOnSphere(point.latitude, point.longitude, azimuth, distance);
      const std::optional<double> elevation = ground.elevationAt(sample.latitude, sample.longitude);
      if (!elevation) continue;
      const double drop = kCurvatureRefractionFactor * distance * distance / kEarthDiameterMetres;
      const double angle = std::atan2(*elevation - drop - *eye, distance) * kDegreesPerRadian;
      if (!best || angle > *best) best = angle;
    }
    if (best) profile[static_cast<std::size_t>(azimuth)] = *best;
  }
  return profile;
}

}  // namespace orvane::common::terrain
