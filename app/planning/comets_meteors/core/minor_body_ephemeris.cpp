#include "planning/comets_meteors/core/minor_body_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/comet_magnitude.h"
#include "astronomy/engine/low_precision_sun.h"
#include "astronomy/engine/sky_point.h"
#include "base/angle_math.h"

namespace orvane::planning {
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

MinorBodyEphemerisPoint minorBodyEphemeris(const CometOrbitalElements& elements, double julianDay) {
  const astro::HeliocentricPosition comet = astro::heliocentricFromElements(elements.orbit, julianDay);
  const astro::AlmanacSunPosition sun = astro::lowPrecisionSun(julianDay);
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

std::optional<double> cometMagnitudeAt(const CometEntry& comet, std::optional<double> slopeOverride,
                                       std::optional<double> absoluteOverride, double julianDay) {
  std::optional<astro::OrbitalElements> orbit;
  if (comet.elements) orbit = comet.elements->orbit;
  const CometOrbitalElements* elements = comet.elements ? &*comet.elements : nullptr;
  return astro::cometMagnitude(
      {orbit, comet.absoluteMagnitude, comet.slope}, slopeOverride, absoluteOverride, julianDay,
      [elements](const astro::OrbitalElements&, double jd) {
        const MinorBodyEphemerisPoint point = minorBodyEphemeris(*elements, jd);
        return astro::MinorBodyDistances{point.r, point.delta};
      });
}

std::optional<CometSkyState> minorBodyHorizontalPosition(const CometEntry& comet, const base::ZonedDateTime& time,
                                                         double latitude, double longitude,
                                                         std::optional<double> slopeOverride,
                                                         std::optional<double> absoluteOverride) {
  if (!comet.elements) return std::nullopt;
  const double jd = astro::julianDay(time);
  const MinorBodyEphemerisPoint point = minorBodyEphemeris(*comet.elements, jd);
  astro::SkyPoint sky(point.rightAscension, point.declination);
  const astro::AltAz altAz = astro::skyPointAltAzAtDateTime(sky, time, latitude, longitude);
  const auto now = cometMagnitudeAt(comet, slopeOverride, absoluteOverride, jd);
  const auto later = cometMagnitudeAt(comet, slopeOverride, absoluteOverride, jd + 7.0);
  const double change = now && later ? *later - *now : 0.0;
  return CometSkyState{altAz.altitude, altAz.azimuth, point.elongation, now, change, point.delta};
}

}  // namespace orvane::planning
