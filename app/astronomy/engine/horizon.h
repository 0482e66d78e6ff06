#pragma once

#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/observer.h"

namespace orvane::astro {

// Atmospheric refraction applied to altitudes: Sæmundsson's formula, falling
// to 0 at the nadir (Normal) or held at its −1° value below −1° (JplHor), or none.
enum class Refraction { Normal, JplHor, None };

// Azimuth (degrees [0, 360), north through east) and altitude (degrees).
struct HorizontalCoordinates {
  double azimuth;
  double altitude;
};

// An altitude and azimuth pair in degrees (azimuth north through east, [0, 360)).
struct AltAz {
  double altitude;
  double azimuth;
};

// Azimuth and altitude of an of-date right ascension (hours) and declination
// (degrees) for the observer; the observer's height is not used.
HorizontalCoordinates computeHorizon(const AstroTime& time, const Observer& observer, double ra,
                                     double dec, Refraction refraction);
// A body's topocentric distance (AU) and horizontal coordinates for an
// observer at height 0.
std::pair<double, HorizontalCoordinates> bodyHorizontalAt(Body body, const AstroTime& time,
                                                          double latitude, double longitude,
                                                          Refraction refraction = Refraction::Normal);
// A body's azimuth and altitude for the observer: topocentric, of date, with
// the given refraction.
HorizontalCoordinates horizontalCoordinatesAt(Body body, const AstroTime& time, const Observer& observer,
                                              Refraction refraction = Refraction::Normal);
// Refraction in degrees to add to a geometric altitude (degrees).
double refractionAngle(Refraction refraction, double altitude);
// Correction in degrees to add to an apparent altitude to get the geometric one.
double inverseRefractionAngle(Refraction refraction, double apparentAltitude);

}  // namespace orvane::astro
