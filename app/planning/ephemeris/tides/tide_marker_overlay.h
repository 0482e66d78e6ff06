#pragma once

namespace orvane::planning {

// Once per process: follows the tide map selection with the tide-station
// markers (now, and on every change), and centres the map at once on the
// point of a tide tool's re-centre request. Later calls do nothing.
void installTideMarkerOverlay();
bool tideMarkerOverlayInstalled();

}  // namespace orvane::planning
