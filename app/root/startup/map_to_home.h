#pragma once

namespace orvane::root {

// The home menu's Tracks entry opens the map's list of the user's tracks, a
// view in map/selection/ui, which the shell may not include; this edge is
// the root's. Runs after the home menu's own fill, which sets the whole port.
void connectMapToHome();

}  // namespace orvane::root
