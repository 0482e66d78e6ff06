#pragma once

namespace orvane::root {

// The ephemeris page's track tool: the map's track view of the track the
// page's slot names. The view is in map/selection/ui, which a feature area
// may not include; this edge is the root's.
void connectMapToPlanning();

}  // namespace orvane::root
