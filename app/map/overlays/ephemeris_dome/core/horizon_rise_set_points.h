#pragma once

#include <vector>

#include "map/painters/core/pin_sky_items.h"

namespace orvane::map {

// The first rise above and the first set below the terrain horizon of the
// Sun and of the Moon over a day. `daySamples` holds four values every 10
// minutes (Sun altitude, Sun azimuth, Moon altitude, Moon azimuth, degrees);
// `horizon` the terrain's altitude for each whole degree of azimuth from
// north (360 values). A crossing lies between two samples, placed by linear
// interpolation of the body's height over the horizon. None for a horizon
// that is nowhere raised by 0.1° or more (the plain rise and set rays tell
// the same), for a profile of another size, or for a body's crossings
// when `sun` or `moon` is false.
std::vector<HorizonRiseSetPoint> horizonRiseSetPoints(const std::vector<double>& daySamples,
                                                      const std::vector<double>& horizon, bool sun, bool moon);

// The terrain's altitude toward `azimuth` (degrees), between the whole
// degrees of a 360-value profile.
double horizonAltitudeToward(const std::vector<double>& horizon, double azimuth);

}  // namespace orvane::map
