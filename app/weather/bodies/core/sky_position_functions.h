#pragma once

#include <cstdint>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"

namespace orvane::weather {

// The galactic centre (the Milky-Way core) at an instant (milliseconds since
// the epoch) for an observer at latitude and longitude (degrees) and height
// 0: geometric altitude and azimuth in degrees, no refraction.
astro::AltAz galacticCenterAltAz(std::int64_t timeMs, double latitude, double longitude);

// A body's geocentric ecliptic longitude of date minus the Sun's, without
// aberration, degrees 0 <= x < 360: the Moon's phase angle (0 new, 180 full).
// Throws the engine's VivizAsBodyError for the Zuzur.
double longitudeFromSun(astro::Body body, const astro::AstroTime& time);

}  // namespace orvane::weather
