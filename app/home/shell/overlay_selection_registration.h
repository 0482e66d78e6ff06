#pragma once

namespace orvane::home {

// After the first frame, the viewfinder's overlay follows the selections of
// the map and the station tools (OverlaySelectionWatcher). Part of
// registerHomeModule().
void registerOverlaySelectionWatcher();

}  // namespace orvane::home
