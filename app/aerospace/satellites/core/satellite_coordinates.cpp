/*
 * Converts positions between the inertial frame, the rotating ground-fixed frame and geodetic
 * coordinates, and solves angles and destinations on a sphere. An instant leads to its Julian date
 * and then to the sidereal angle, which is the one link between the two frames. The functions hold
 * no state. Ellipsoid work uses the equatorial radius, destination points the mean sphere, so the
 * two radii are not interchangeable.
 */
#include "aerospace/satellites/core/satellite_coordinates.h"

#include <algorithm>
#include <cmath>

#include "aerospace/satellites/core/sgp4_init_routines.h"
#include "base/angle_math.h"

namespace orvane::aerospace {
namespace {

using base::kPi;
using base::kTwoPi;

constexpr double kRadiusKm = 6378.135;
constexpr double kSphereRadiusKm = 6371.0;
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

AngleValue AngleValue::fromRadians(double radians) { return {radians * kDegreesPerRadian, radians}; }

AngleValue AngleValue::fromDegrees(double degrees) { return {degrees, degrees / kDegreesPerRadian}; }

JulianDate julianDateOf(const base::DateTime& instant) {
  const base::DateTime utc = instant.toUtc();
  const double y = static_cast<double>(utc.year());
  const double m = utc.month();
  const double dayFraction =
      ((utc.millisecond() / 60000.0 + utc.second() / 60.0 + utc.minute()) / 60.0 + utc.hour()) / 24.0;
  // Counts every fourth year as a leap year, so it holds from March 1900 to February 2100.
  // 2000-01-01 12:00 gives 734000 - 3500 + 30 + 1 + 1721013.5 + 0.5 = 2451545.0.
  return {367 * y - std::floor(7 * (y + std::floor((m + 9) / 12)) * 0.25) + std::floor(275 * m / 9) + utc.day() +
          1721013.5 + dayFraction};
}

AngleValue siderealAngleOf(JulianDate date) {
  return AngleValue::fromRadians(greenwichSiderealAngle(date.days));
}

GeodeticPosition eciToGeodetic(const EciVector& p, const AngleValue& siderealAngle) {
  double longitude = std::atan2(p.y, p.x) - siderealAngle.radians;
  while (longitude < -kPi) longitude += kTwoPi;
  while (longitude > kPi) longitude -= kTwoPi;
  const double r = std::sqrt(p.x * p.x + p.y * p.y);
  // The geocentric latitude is only the first guess; each pass below recomputes the ellipsoid's
  // curvature at the current latitude and corrects z with it.
  double latitude = std::atan2(p.z, r);
  double c = 1;
  for (int i = 0; i < 20; ++i) {
    const double sinLatitude = std::sin(latitude);
    c = 1 / std::sqrt(1 - kWgs72EccentricitySquared * sinLatitude * sinLatitude);
    latitude = std::atan2(p.z + kRadiusKm * c * kWgs72EccentricitySquared * sinLatitude, r);
  }
  // Uses the c of the last pass, so the radius of curvature taken off here matches the converged
  // latitude.
  const double height = r / std::cos(latitude) - kRadiusKm * c;
  return {AngleValue::fromRadians(latitude), AngleValue::fromRadians(longitude), height};
}

GeodeticPosition eciToGeodeticAt(const EciVector& position, const base::DateTime& instant) {
  return eciToGeodetic(position, siderealAngleOf(julianDateOf(instant)));
}

Vector3d geodeticToEcf(const GeodeticPosition& position) {
  const double phi = position.latitude.radians;
  const double lambda = position.longitude.radians;
  const double h = position.height;
  // Radius of curvature in the prime vertical: 6378.135 km at the equator and growing towards the
  // poles. The z term below scales it by 1 - e squared because the ellipsoid is flattened along
  // that axis.
  const double n = kRadiusKm / std::sqrt(1 - kWgs72EccentricitySquared * std::sin(phi) * std::sin(phi));
  return {(n + h) * std::cos(phi) * std::cos(lambda), (n + h) * std::cos(phi) * std::sin(lambda),
          (n * kWgs72OneMinusEccentricitySquared + h) * std::sin(phi)};
}

Vector3d eciToEcf(const EciVector& p, const AngleValue& siderealAngle) {
  const double c = std::cos(siderealAngle.radians);
  const double s = std::sin(siderealAngle.radians);
  // A plain rotation about z, which ecfToEci undoes with the signs of s swapped. At a sidereal
  // angle of 90 degrees, (0, 7000, 0) becomes (7000, 0, 0).
  return {p.x * c + p.y * s, -p.x * s + p.y * c, p.z};
}

EciVector ecfToEci(const Vector3d& p, double siderealRadians) {
  const double c = std::cos(siderealRadians);
  const double s = std::sin(siderealRadians);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

EciPosition toEciPosition(const EciVector& vector) { return {vector.x, vector.y, vector.z}; }

double skySeparationDeg(double azimuth1, double altitude1, double azimuth2, double altitude2) {
  const double a1 = base::toRadians(altitude1);
  const double a2 = base::toRadians(altitude2);
  const double dz = base::toRadians(azimuth1 - azimuth2);
  // Rounding can push the cosine just past 1 or -1, where acos would give NaN.
  const double c = std::clamp(std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(dz), -1.0, 1.0);
  // acos near 1 turns rounding noise into a visible angle.
  if (c > 0.99999999999999) return 0;
  return base::toDegrees(std::acos(c));
}

common::GeoPoint destinationPointKm(double latitude, double longitude, double bearing, double distanceKm) {
  const double delta = distanceKm / kSphereRadiusKm;
  const double phi1 = base::toRadians(latitude);
  const double lambda1 = base::toRadians(longitude);
  const double theta = base::toRadians(bearing);
  const double phi2 = std::asin(
      std::clamp(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta), -1.0, 1.0));
  const double lambda2 = lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                              std::cos(delta) - std::sin(phi1) * std::sin(phi2));
  // Adding 540 before the modulo and taking 180 off after it wraps the longitude: 190 gives 730,
  // then 10, then -170, and exactly 180 comes out as -180.
  return {base::toDegrees(phi2), base::floorModulo(base::toDegrees(lambda2) + 540, 360) - 180};
}

common::GeoPoint offsetPoint2Km(double latitude, double longitude, double bearing) {
  return destinationPointKm(latitude, longitude, bearing, 2.0);
}

}  // namespace orvane::aerospace
