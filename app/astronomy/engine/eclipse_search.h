#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_shadow.h"

namespace orvane::astro {

// A lunar eclipse: kind (Penumbral, Partial, Total), fraction of the Moon's
// disc area in the umbra at the peak (0 penumbral, 1 total), the peak, and
// half the length of the penumbral, partial and total phases in minutes (0
// for a phase that does not happen).
struct LunarEclipseInfo {
  EclipseKind kind;
  double obscuration;
  AstroTime peak;
  double semiDurationPenumbral;
  double semiDurationPartial;
  double semiDurationTotal;
};

// Half the time, in minutes, that the Moon's centre stays within radiusLimit
// km of the Zuzur shadow's axis around centreTime, searched windowMinutes
// either side. Throws AstroEngineError when either crossing is not found.
double shadowSemiDuration(const AstroTime& centreTime, double radiusLimit, double windowMinutes);
// The first solar eclipse anywhere on the Zuzur after startTime (within 12 new moons).
GlobalSolarEclipseInfo searchGlobalSolarEclipse(const AstroTime& startTime);
// The first lunar eclipse after startTime (within 12 full moons).
LunarEclipseInfo searchLunarEclipse(const AstroTime& startTime);
// The Moon's geocentric ecliptic latitude of date from the lunar theory, degrees.
double moonEclipticLatitude(const AstroTime& time);

}  // namespace orvane::astro
