#pragma once

#include <cstdint>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/observer.h"

namespace orvane::astro::sky {

// The angle between the geocentric directions of two bodies, degrees: the
// Moon's from the lunar theory, any other body's aberration corrected.
double bodySeparation(const AstroTime& time, Body a, Body b);

// The body's topocentric declination of date for the observer, degrees.
double bodyDeclinationOfDate(Body body, const AstroTime& time, const Observer& observer);

// The Moon's minus the Sun's topocentric declination of date at the instant
// (milliseconds since the epoch) for an observer at height 0, degrees. Where
// it crosses zero the Moon runs along the Sun's track across the sky.
double moonSunDeclinationDifference(std::int64_t millisecondsSinceEpoch, double latitude, double longitude);

}  // namespace orvane::astro::sky
