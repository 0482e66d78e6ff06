#include "common/terrain/core/terrain_sight_line.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"

namespace orvane::common::inline terrain {
namespace {

constexpr double kStepMetres = 10.0;

// Radius of curvature of the WGS-84 ellipsoid in an azimuth at a latitude (Euler).
double radiusInAzimuth(double latitude, double azimuthDegrees) {
  const double sinLat = std::sin(base::toRadians(latitude));
  const double w = 1 - 0.00669437999014 * sinLat * sinLat;
  const double meridian = 6335439.327292829 / std::pow(w, 1.5);
  const double primeVertical = 6378137.0 / std::sqrt(w);
  const double a = base::toRadians(azimuthDegrees);
  const double cosA = std::cos(a), sinA = std::sin(a);
  return 1 / (cosA * cosA / meridian + sinA * sinA / primeVertical);
}

double centralAngle(const GeoPoint& a, const GeoPoint& b) {
  return haversineDistance(a.latitude, a.longitude, b.latitude, b.longitude, 2.0);
}

}  // namespace

std::optional<GeoPoint> terrainSightLineHit(const ElevationGrid& grid, double eyeHeight, double maxDistanceMetres,
                                            const GeoPoint& target, double elevationDegrees, double azimuthDegrees,
                                            double objectHeight) {
  const std::optional<double> groundAtTarget = grid.elevationAt(target.latitude, target.longitude);
  if (!groundAtTarget) return std::nullopt;
  const double start = *groundAtTarget + std::max(objectHeight, 0.0);
  const double radius = radiusInAzimuth(target.latitude, azimuthDegrees);
  const double angleAtTarget = base::toRadians(90.0 - elevationDegrees);

  // At the target itself the line stands objectHeight above the ground.
  double previous = start - *groundAtTarget;
  bool beenAboveEye = previous > eyeHeight;
  for (int step = 1; step * kStepMetres <= maxDistanceMetres; ++step) {
    const double distance = step * kStepMetres;
    const GeoPoint sample = destinationPoint(target, distance, azimuthDegrees);
    const std::optional<double> terrain = grid.elevationAt(sample.latitude, sample.longitude);
    if (!terrain) return std::nullopt;
    const double theta = centralAngle(target, sample);
    // Law of sines in the triangle centre - target - line point.
    const double lineRadius = (radius + start) * std::sin(angleAtTarget) / std::sin(base::kPi - theta - angleAtTarget);
    const double height = lineRadius - radius - *terrain;
    if (beenAboveEye) {
      if (height <= eyeHeight) {
        const double fraction = std::clamp((previous - eyeHeight) / (previous - height), 0.0, 1.0);
        return destinationPoint(target, distance - kStepMetres + fraction * kStepMetres, azimuthDegrees);
      }
    } else if (height < 0) {
      return std::nullopt;
    } else if (height > eyeHeight) {
      beenAboveEye = true;
    }
    previous = height;
  }
  return std::nullopt;
}

}  // namespace orvane::common::terrain
