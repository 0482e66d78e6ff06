#pragma once

namespace orvane::planning {

// Once per process: follows the tide map group with the tide-station markers
// (now, and on every change), and centres the map at once on the group's
// focus at each tide map focus request. Later calls do nothing.
void installTideMarkerOverlay();
bool tideMarkerOverlayInstalled();

}  // namespace orvane::planning
