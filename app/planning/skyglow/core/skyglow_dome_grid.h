#pragma once

#include <vector>

#include "planning/skyglow/core/night_light_tiles.h"
#include "planning/skyglow/core/skyglow_dome.h"

namespace orvane::planning {

// Sources nearer than this wash out the place itself rather than raise a dome.
inline constexpr double kLocalGlowKm = 25;

// The glow of `sources` over the sky of the place, above the terrain
// `horizon` (degrees per azimuth, evenly spaced from north; empty for a flat
// horizon): each source weighs radiance x max(d, 3)^-2.5 x exp(-d / 45) at
// distance d km. Nearer ones than 25 km add to the local glow,
// 1 - exp(-sum / 220); farther ones spread over the 11 azimuth bins around
// their bearing and up the altitude bins at or above the horizon, falling off
// with altitude the faster the farther they are. The grid is divided by its
// largest value when that is positive. The result's horizon is `horizon`.
SkyglowDome computeDomeGrid(const std::vector<LightSource>& sources, const std::vector<double>& horizon);

}  // namespace orvane::planning
