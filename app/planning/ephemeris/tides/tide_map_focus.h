#pragma once

#include "map/state/tide_map_group.h"

namespace orvane::planning {

// How long the map waits before it centres on a newly chosen tide point, so
// that the tide tool's sheet has settled, milliseconds.
inline constexpr int kTideFocusDelayMs = 350;

// Moves the home map so that the point lies in the middle of the part of the
// map above the covering sheet; after kTideFocusDelayMs with `delay`.
// Without a map view or a screen position the map simply moves to the point.
void centreMapOnTidePoint(const map::TideMapPoint& point, bool delay = true);

}  // namespace orvane::planning
