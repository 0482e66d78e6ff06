#pragma once

#include "astronomy/engine/astro_time.h"

// Small helpers shared by the astronomy engine's tests.
namespace orvane::astro::testing {

// A time whose TT is the given value (days since J2000.0, to within a
// microsecond): the UT found by iterating the engine's own Delta-T.
inline AstroTime atTt(double tt) {
  double ut = tt;
  for (int i = 0; i < 4; ++i) ut = tt - deltaT(ut) / 86400.0;
  return AstroTime(ut);
}

}  // namespace orvane::astro::testing
