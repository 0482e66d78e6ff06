#include "astronomy/engine/horizontal_frame.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/day_precession.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

double clampUnit(double value) { return std::clamp(value, -1.0, 1.0); }

double azimuthOfFrameVector(double x, double y) {
  return base::normalizeDegrees(std::atan2(-y, x) * base::kRadiansToDegrees + 360.0);
}

}  // namespace

RotationMatrix rotationOfDateToHorizontal(const AstroTime& time, const Observer& observer) {
  const double sinLat = base::sinDegrees(observer.latitude);
  const double cosLat = base::cosDegrees(observer.latitude);
  const double sinLon = base::sinDegrees(observer.longitude);
  const double cosLon = base::cosDegrees(observer.longitude);
  const double spin = -15.0 * siderealTime(time);
  const AstroVector uz = spinVector({cosLat * cosLon, cosLat * sinLon, sinLat, time}, spin);
  const AstroVector un = spinVector({-sinLat * cosLon, -sinLat * sinLon, cosLat, time}, spin);
  const AstroVector uw = spinVector({sinLon, -cosLon, 0.0, time}, spin);
  return {{{{un.x, uw.x, uz.x}, {un.y, uw.y, uz.y}, {un.z, uw.z, uz.z}}}};
}

RotationMatrix rotationHorizontalToOfDate(const AstroTime& time, const Observer& observer) {
  return inverseRotation(rotationOfDateToHorizontal(time, observer));
}

RotationMatrix rotationHorizontalToJ2000(const AstroTime& time, const Observer& observer) {
  return combineRotations(rotationHorizontalToOfDate(time, observer), rotationOfDateToJ2000(time));
}

std::pair<double, double> horizontalOfRelativeVector(const AstroVector& a, const AstroVector& b,
                                                     const RotationMatrix& matrix, const AstroTime& time) {
  const AstroVector v = rotateVector(matrix, {a.x - b.x, a.y - b.y, a.z - b.z, time});
  const double altitude = std::asin(clampUnit(v.z / v.length())) * base::kRadiansToDegrees;
  return {altitude, azimuthOfFrameVector(v.x, v.y)};
}

std::pair<double, double> horizontalFromVector(const AstroVector& unitVector) {
  const double altitude = std::asin(clampUnit(unitVector.z)) * base::kRadiansToDegrees;
  return {altitude + refractionAngle(Refraction::Normal, altitude), azimuthOfFrameVector(unitVector.x, unitVector.y)};
}

SphericalCoordinates horizonSphericalFromVector(const AstroVector& v) {
  const SphericalCoordinates s = sphericalFromVector(v);
  return {s.lat, toggleAzimuthDirection(s.lon), s.dist};
}

AstroVector vectorFromHorizonSpherical(const SphericalCoordinates& s, const AstroTime& time) {
  return vectorFromSpherical({s.lat, toggleAzimuthDirection(s.lon), s.dist}, time);
}

double toggleAzimuthDirection(double azimuth) { return base::normalizeDegrees(360.0 - azimuth); }

double parallacticAngleOffset(double altitude, double azimuth, double latitude) {
  double phi = latitude;
  double a = azimuth;
  if (!(latitude >= 0.0)) {  // southern latitudes (and NaN) mirror the geometry
    phi = -latitude;
    a = azimuth - 180.0;
  }
  const double sinA = base::sinDegrees(a);
  const double cosA = base::cosDegrees(a);
  return std::atan2(sinA * base::cosDegrees(phi), base::cosDegrees(altitude) * base::sinDegrees(phi) -
                                                      base::sinDegrees(altitude) * base::cosDegrees(phi) * cosA) *
             base::kRadiansToDegrees -
         90.0;
}

std::pair<double, double> precessToDate(const base::ZonedDateTime& dateTime, double ra, double dec) {
  const double julianDay = static_cast<double>(dateTime.millisecondsSinceEpoch()) / 86400000.0 + 2440587.5;
  const std::array<double, 2> p = precessRaDecToDate(ra, dec, julianDay);
  return {p[0], p[1]};
}

std::pair<double, double> horizontalFromEquatorial(const base::ZonedDateTime& dateTime, double dec, double latitude,
                                                   double longitude, double raDegrees, bool ofDate) {
  if (!ofDate) {
    const auto [decOfDate, raHours] = precessToDate(dateTime, raDegrees / 15.0, dec);
    dec = decOfDate;
    raDegrees = raHours * 15.0;
  }
  const double h = base::normalizeDegrees(localSiderealDegrees(dateTime, longitude) - raDegrees);
  const double altitude =
      std::asin(clampUnit(base::sinDegrees(dec) * base::sinDegrees(latitude) +
                          base::cosDegrees(dec) * base::cosDegrees(latitude) * base::cosDegrees(h))) *
      base::kRadiansToDegrees;
  const double azimuth =
      base::normalizeDegrees(std::atan2(-base::sinDegrees(h), base::tanDegrees(dec) * base::cosDegrees(latitude) -
                                                                  base::sinDegrees(latitude) * base::cosDegrees(h)) *
                             base::kRadiansToDegrees);
  return {azimuth, altitude};
}

std::pair<double, double> horizontalOfJ2000Point(const AstroTime& time, const Observer& observer, double ra,
                                                 double dec) {
  const AstroVector j2000 = vectorFromSpherical({dec, 15.0 * ra, 1.0}, time);
  const AstroVector horizontal = rotateVector(inverseRotation(rotationHorizontalToJ2000(time, observer)), j2000);
  const SphericalCoordinates s = horizonSphericalFromVector(horizontal);
  return {s.lat, s.lon};
}

}  // namespace orvane::astro
