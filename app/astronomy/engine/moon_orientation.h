#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/spherical_coordinates.h"

namespace orvane::astro {

// Direction of the Moon's north rotation pole, J2000: right ascension (hours)
// and declination (degrees).
struct LunarPole {
  double ra;
  double dec;
};

// The Moon's pole at a time (IAU rotational elements).
LunarPole lunarPole(const AstroTime& time);
// Position angle of the Moon's axis on the sky, degrees (−180, 180], for the
// Moon's right ascension (hours) and declination (degrees) at that time.
double moonAxisPositionAngle(const EquatorialCoordinates& moonEquatorial, const AstroTime& time);
// Direction of the Sun seen from the Moon's place in the observer's sky,
// degrees: −90 with the Sun straight above the Moon, 90 straight below.
double moonSunwardTilt(const Observer& observer, const AstroTime& time);

}  // namespace orvane::astro
