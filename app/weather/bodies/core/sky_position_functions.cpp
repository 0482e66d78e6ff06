/*
 * Hands body and time to the engine's pair longitude and returns its angle unchanged.
 */
#include "weather/bodies/core/sky_position_functions.h"

#include "astronomy/engine/moon_sky_state.h"

namespace orvane::weather {

double longitudeFromSun(astro::Body body, const astro::AstroTime& time) { return astro::pairLongitude(body, time); }

}  // namespace orvane::weather
