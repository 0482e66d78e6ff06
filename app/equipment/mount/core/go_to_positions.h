#pragma once

#include <vector>

#include "equipment/mount/core/sky_target.h"

namespace orvane::equipment {

// The position of every target of the request, in the same order: bodies by
// the astronomy engine (topocentric, light-time and aberration corrected,
// true equator of date), fixed coordinates precessed from J2000 to the date;
// geometric altitudes (no refraction: the mount's own model applies it). Throws std::invalid_argument for a
// target with neither a body nor both coordinates.
std::vector<SkyTargetPosition> computeGoToPositions(const GoToPositionRequest& request);

}  // namespace orvane::equipment
