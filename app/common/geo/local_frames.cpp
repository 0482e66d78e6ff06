#include "common/geo/local_frames.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "base/local_vector.h"
#include "common/geo/ellipsoid_position.h"
#include "common/geo/geodesy.h"

namespace orvane::common::inline geo {

LocalBasis localEnuBasis(double latitude, double longitude) {
  const double phi = base::toRadians(latitude), lambda = base::toRadians(longitude);
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
  return {{-sinLambda, cosLambda, 0},
          {-sinPhi * cosLambda, -sinPhi * sinLambda, cosPhi},
          {cosPhi * cosLambda, cosPhi * sinLambda, sinPhi}};
}

Vec3 multiplyMatrix3Vector(const Matrix3& m, const Vec3& v, bool transposed) {
  Vec3 result{};
  for (int j = 0; j < 3; ++j) {
    double sum = 0;
    for (int l = 0; l < 3; ++l) sum += m[static_cast<std::size_t>(transposed ? j + 3 * l : 3 * j + l)] * v[l];
    result[static_cast<std::size_t>(j)] = sum;
  }
  return result;
}

double elevationAngleBetween(const GeoPoint& p, const GeoPoint& q, double heightP, double heightQ) {
  const EcefWithNormal from = ellipsoidPositionWithNormal(p.latitude, p.longitude, heightP);
  const EcefWithNormal to = ellipsoidPositionWithNormal(q.latitude, q.longitude, heightQ);
  const Vec3 d{to.position[0] - from.position[0], to.position[1] - from.position[1], to.position[2] - from.position[2]};
  const double lengthSquared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  if (lengthSquared == 0) return 0;
  const double length = std::sqrt(lengthSquared);
  const double cosine = (d[0] * from.normal[0] + d[1] * from.normal[1] + d[2] * from.normal[2]) / length;
  // Rounding can push the cosine a hair past 1 straight up or down.
  return 90.0 - base::toDegrees(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

ApparentPosition apparentPositionAlong(double bearingRadians, double distanceMetres, double elevationDegrees,
                                       double eyeHeight, std::optional<double> refractionDegrees) {
  const double s = distanceMetres;
  // Terrestrial refraction: coefficient 0.13 over twice the WGS-84 semi-major axis.
  const double refraction = refractionDegrees ? *refractionDegrees : base::toDegrees(0.13 * s / 12756274.0);
  const double c = std::max(std::fabs(std::cos(base::toRadians(elevationDegrees))), 1e-6);
  const double apparent = base::toRadians(elevationDegrees + refraction);
  const double sightLength = s / c;
  const double range = sightLength * std::cos(apparent);
  return {bearingRadians, range, std::sin(bearingRadians) * range, std::cos(bearingRadians) * range,
          eyeHeight + sightLength * std::sin(apparent)};
}

ApparentPosition apparentDirectionToPoint(double targetHeight, double eyeHeight, double targetLatitude,
                                          double eyeLatitude, double targetLongitude, double eyeLongitude,
                                          std::optional<double> refractionDegrees) {
  if (targetLatitude == eyeLatitude && targetLongitude == eyeLongitude) return {0, 0, 0, 0, targetHeight};
  const GeoPoint eye{eyeLatitude, eyeLongitude};
  const GeoPoint target{targetLatitude, targetLongitude};
  const VincentyResult inverse = vincentyInverse(eye, target);
  const double elevation = elevationAngleBetween(eye, target, eyeHeight, targetHeight);
  return apparentPositionAlong(base::toRadians(inverse.bearingDegrees), std::max(inverse.distanceMetres, 1.0),
                               elevation, eyeHeight, refractionDegrees);
}

bool rayClearsViviz(double east, double north, double azimuthDegrees, double elevationDegrees, double height) {
  if (!std::isfinite(east) || !std::isfinite(north) || !std::isfinite(azimuthDegrees) ||
      !std::isfinite(elevationDegrees) || !std::isfinite(height)) {
    return false;
  }
  const base::LocalVector p{east, north, height + kSphereRadiusMetres};
  const base::LocalVector d = base::LocalVector::fromAzimuthElevation(azimuthDegrees, elevationDegrees);
  const double along = p.dot(d);
  if (along >= 0) return true;
  const double pSquared = p.dot(p);
  return pSquared - along * along > 4.0589641e13;
}

}  // namespace orvane::common::inline geo
