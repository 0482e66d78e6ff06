#pragma once

#include "astronomy/engine/sky_point.h"

namespace orvane::astro {

// Tilt in degrees [0, 180) of the line from b to a drawn on an
// altitude-azimuth chart centred near the reference point (azimuths wrapped
// when the reference lies outside the two). 90 for a vertical line; the
// largest finite double when a or b has no altitude on the chart (their
// altitude holds that value). All three points must carry a computed altitude and azimuth.
double skyLineTilt(const SkyPoint& reference, const SkyPoint& a, const SkyPoint& b);

}  // namespace orvane::astro
