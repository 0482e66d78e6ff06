#pragma once

namespace orvane::root {

// Stopping all live aircraft data switches the viewfinder's aircraft overlay
// off too, and the station transit layer reaches the viewfinder's overlay and
// aim. The viewfinder is a feature area aerospace may not include; this edge
// is the root's.
void connectViewfinderToAerospace();

}  // namespace orvane::root
