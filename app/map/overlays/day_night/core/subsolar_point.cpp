/*
 * Finds where the Sun is overhead at an instant and how high it stands at any place. The Sun's
 * vector is rotated into the equator of date, and its right ascension less sidereal time becomes a
 * longitude.
 */
#include "map/overlays/day_night/core/subsolar_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/rotation_matrix.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::map {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
// 2000-01-01 12:00 UTC in milliseconds since the Unix epoch.
constexpr double kJ2000EpochMillis = 946728000000.0;

}  // namespace

double wrapLongitude(double degrees) {
  double remainder = std::fmod(degrees + 180.0, 360.0);
  // fmod keeps the sign of its dividend: -190 leaves -10, which becomes 350 and then 170.
  if (remainder < 0) remainder += 360.0;
  return remainder - 180.0;
}

SubsolarPoint subsolarPoint(const base::DateTime& instant) {
  const double days = (static_cast<double>(instant.millisecondsSinceEpoch()) - kJ2000EpochMillis) / 86400000.0;
  const astro::AstroTime time(days);
  const astro::AstroVector sun = astro::geoVector(astro::Body::Sun, time, astro::Aberration::Corrected);
  const astro::EquatorialCoordinates ofDate =
      astro::equatorialFromVector(astro::rotateVector(astro::rotationJ2000ToOfDate(time), sun));
  // Hours become degrees at 15 each: right ascension 2 and sidereal time 22 give -300, wrapped to
  // 60.
  return {ofDate.dec, wrapLongitude((ofDate.ra - astro::siderealTime(time)) * 15.0)};
}

double solarAltitudeAt(double latitude, double longitude, const SubsolarPoint& sun) {
  const double phi = latitude * kRadians;
  const double delta = sun.declination * kRadians;
  const double sine =
      std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos((longitude - sun.longitude) * kRadians);
  // Rounding can push the sine just past 1, where asin would return NaN.
  return std::asin(std::clamp(sine, -1.0, 1.0)) / kRadians;
}

}  // namespace orvane::map
