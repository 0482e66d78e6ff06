#pragma once

#include "astronomy/sky/sky_arc_point.h"

namespace orvane::astro::sky {

// The slant of the galactic equator where it passes the core, as a chart
// plots it with azimuth across and altitude up: the angle (degrees, 0 to
// below 180) against the horizontal of the line through the core's two
// neighbouring arc points, 90 when they share an azimuth.
double galacticEquatorTilt(const SkyArcPoint& core, const SkyArcPoint& before, const SkyArcPoint& after);

}  // namespace orvane::astro::sky
