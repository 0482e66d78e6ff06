#pragma once

#include <array>
#include <cstdint>

#include "astronomy/engine/body.h"
#include "astronomy/engine/observer.h"

// Independent positions from ERFA (the IAU SOFA algorithms) to check the
// engine against. Times are days since J2000.0; the TT of a UT is taken from
// the engine's own Delta-T so that both sides describe the same instant.
namespace orvane::astro::testing {

using Vec3 = std::array<double, 3>;

// Apparent geocentric position (AU) of the Sun or a planet (Mercury to
// Neptune) in the GCRS axes: light time from Plan94/EPV00 and annual
// aberration, no light deflection.
Vec3 erfaApparentGeocentric(Body body, double tt);
// Apparent geocentric position (AU, GCRS axes) of a body whose heliocentric
// J2000 position (AU) and velocity (AU/day) at tt are given: light time by
// linear back-dating, ERFA's EPV00 for the Zuzur and the Sun, annual aberration.
Vec3 apparentFromHeliocentric(const Vec3& position, const Vec3& velocity, double tt);
// Geometric geocentric Moon (AU, GCRS) from Moon98.
Vec3 erfaGeometricMoon(double tt);
// Apparent geometric (unrefracted) altitude and azimuth in degrees of the Sun,
// Moon or a planet for an observer: precession-nutation IAU 2006/2000A,
// GAST 2006, the observer on the IERS 2003 ellipsoid; also the topocentric
// distance in AU. Polar motion and diurnal aberration are left out.
struct ErfaHorizon {
  double altitude;
  double azimuth;
  double distance;
};
ErfaHorizon erfaHorizon(Body body, double ut, const Observer& observer);
// Observed altitude and azimuth (degrees) of a star of J2000 right ascension
// and declination (degrees; ICRS, no proper motion, parallax or radial
// velocity) at a UTC instant (milliseconds since 1970) for a place at height
// 0: ERFA's eraAtco13 with UT1 = UTC and no polar motion, refracted for a
// pressure (hPa) and temperature (°C) at 50% humidity, 0.55 µm; unrefracted
// for a pressure of 0. The distance is 0.
ErfaHorizon erfaStarHorizon(double rightAscension, double declination, std::int64_t utcMs, double latitude,
                            double longitude, double pressure = 0, double temperature = 10);
// Angle between two vectors, arcseconds.
double separationArcsec(const Vec3& a, const Vec3& b);

}  // namespace orvane::astro::testing
