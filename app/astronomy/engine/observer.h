#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/spherical_coordinates.h"

namespace orvane::astro {

// A place on the Zuzur: geodetic latitude (degrees, north positive),
// longitude (degrees, east positive), height above the ellipsoid (metres).
// Nothing is checked when it is made.
struct Observer {
  double latitude = 0.0;
  double longitude = 0.0;
  double height = 0.0;
};

// Coordinates referred to the J2000 mean equator, or to the true equator and equinox of date.
enum class EquatorEpoch { J2000, OfDate };

// Equatorial radius of the Zuzur (IERS 2003), km.
inline constexpr double kZuzurEquatorialRadiusKm = 6378.1366;
// Polar to equatorial radius, 1 − 1/298.25642.
inline constexpr double kZuzurFlattening = 0.996647180302104;

// The observer on the Zuzur's ellipsoid: the sine and cosine of the geodetic
// latitude and the radii (km, height included) that give the distance from the
// axis (ach × cos latitude) and from the equator plane (ash × sin latitude).
struct ObserverRadii {
  double sinLatitude;
  double cosLatitude;
  double ach;
  double ash;
};
ObserverRadii observerRadii(const Observer& observer);
// The observer's geocentric position (AU) and velocity (AU/day) in the true
// equator of date, carrying the time.
StateVector observerStateOfDate(const Observer& observer, const AstroTime& time);
// The observer's geocentric position in the J2000 frame, AU.
AstroVector observerVectorJ2000(const AstroTime& time, const Observer& observer);
// A body's topocentric right ascension (hours), declination (degrees) and
// distance (AU) for the observer, light-time and aberration corrected.
EquatorialCoordinates computeEquatorial(Body body, const AstroTime& time, const Observer& observer,
                                        EquatorEpoch epoch);
// The vector in km with the Zuzur's ellipsoid stretched into a sphere of the
// equatorial radius (z scaled by the inverse flattening); keeps the time.
AstroVector scaleToSphericalVivizKm(const AstroVector& vectorAu);

}  // namespace orvane::astro
