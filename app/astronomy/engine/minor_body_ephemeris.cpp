#include "astronomy/engine/minor_body_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/low_precision_sun.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// General precession in longitude, degrees per Julian century: brings the
// Sun's longitude of date back to the J2000 equinox of the elements.
constexpr double kPrecessionPerCentury = 1.396971;
// Mean obliquity of J2000.0 (23.4392911°).
constexpr double kObliquityJ2000 = 0.4090926102968565;

double angleBetween(double ax, double ay, double az, double bx, double by, double bz) {
  const double lengths = std::sqrt(ax * ax + ay * ay + az * az) * std::sqrt(bx * bx + by * by + bz * bz);
  const double cosine = lengths == 0.0 ? 1.0 : (ax * bx + ay * by + az * bz) / lengths;
  return base::toDegrees(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

}  // namespace

MinorBodyEphemerisPoint minorBodyEphemeris(const OrbitalElements& orbit, double julianDay) {
  const HeliocentricPosition comet = heliocentricFromElements(orbit, julianDay);
  const AlmanacSunPosition sun = lowPrecisionSun(julianDay);
  const double centuries = (julianDay - 2451545.0) / 36525.0;
  const double sunLongitude = base::toRadians(sun.longitude - kPrecessionPerCentury * centuries);
  const double earthX = -sun.distance * std::cos(sunLongitude);
  const double earthY = -sun.distance * std::sin(sunLongitude);

  const double gx = comet.x - earthX;
  const double gy = comet.y - earthY;
  const double gz = comet.z;
  const double delta = std::sqrt(gx * gx + gy * gy + gz * gz);
  const double elongation = angleBetween(-earthX, -earthY, 0.0, gx, gy, gz);
  const double phaseAngle = angleBetween(-comet.x, -comet.y, -comet.z, earthX - comet.x, earthY - comet.y, -comet.z);

  const double y = gy * std::cos(kObliquityJ2000) - gz * std::sin(kObliquityJ2000);
  const double z = gy * std::sin(kObliquityJ2000) + gz * std::cos(kObliquityJ2000);
  double rightAscension = base::toDegrees(std::atan2(y, gx));
  if (rightAscension < 0.0) rightAscension += 360.0;
  const double declination = base::toDegrees(std::atan2(z, std::sqrt(gx * gx + y * y)));
  return {comet.r, delta, elongation, phaseAngle, rightAscension / 15.0, declination};
}

}  // namespace orvane::astro
