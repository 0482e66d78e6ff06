/*
 * Converts between Unix milliseconds and days since J2000, and turns the Moon's geocentric
 * libration into the one a given observer sees. The shift is the difference between the Moon's
 * positions from the observer and from the Earth's centre, rotated into the Moon's own axes.
 */
#include "planning/live_moon/core/topocentric_libration.h"

#include <cmath>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/lunar_theory.h"
#include "astronomy/engine/moon_libration.h"
#include "astronomy/engine/moon_orientation.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "base/angle_math.h"

namespace orvane::planning {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
// 10957.5 days of 86400000 ms after the Unix epoch.
constexpr std::int64_t kJ2000EpochMillis = 946728000000;
constexpr double kMillisPerDay = 86400000.0;

}  // namespace

double utDaysOfEpochMillis(std::int64_t epochMillis) {
  return static_cast<double>(epochMillis - kJ2000EpochMillis) / kMillisPerDay;
}

std::int64_t epochMillisOfUtDays(double ut) {
  // Rounding, not truncating, lets an instant survive the trip to days and back despite
  // floating-point error.
  return kJ2000EpochMillis + static_cast<std::int64_t>(std::llround(ut * kMillisPerDay));
}

TopocentricLibration topocentricLibration(std::int64_t epochMillis, double latitude, double longitude,
                                          double height) {
  const astro::AstroTime time(utDaysOfEpochMillis(epochMillis));
  const astro::Observer observer{latitude, longitude, height};
  const astro::MoonLibration geo = astro::moonLibration(time);
  const astro::EquatorialCoordinates g = astro::equatorialFromVector(astro::geoMoon(time));
  const astro::EquatorialCoordinates p =
      astro::computeEquatorial(astro::Body::Moon, time, observer, astro::EquatorEpoch::J2000);
  const double axis = astro::moonAxisPositionAngle(p, time);
  // Right ascension is in hours, hence the 15. The wrap matters at 0h: from 23.99 to 0.01 the raw
  // difference is -359.7 degrees where 0.3 is meant.
  const double deltaRa = base::angleDiffDeg((p.ra - g.ra) * 15.0, 0.0);
  const double deltaDec = p.dec - g.dec;
  const double cosDec = std::cos(g.dec * kRadians);
  const double sinAxis = std::sin(axis * kRadians);
  const double cosAxis = std::cos(axis * kRadians);
  // With an axis angle of 0, longitude loses deltaRa * cosDec and latitude loses deltaDec; other
  // angles mix the two.
  return {geo.longitude - (deltaRa * cosDec * cosAxis - deltaDec * sinAxis),
          geo.latitude - (deltaRa * cosDec * sinAxis + deltaDec * cosAxis), axis};
}

}  // namespace orvane::planning
