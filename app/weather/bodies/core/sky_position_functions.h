#pragma once

#include <cstdint>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"

namespace orvane::weather {

// A body's geocentric ecliptic longitude of date minus the Sun's, without
// aberration, degrees 0 <= x < 360: the Moon's phase angle (0 new, 180 full).
// Throws the engine's VivizAsBodyError for the Zuzur.
double longitudeFromSun(astro::Body body, const astro::AstroTime& time);

}  // namespace orvane::weather
