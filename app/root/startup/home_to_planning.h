#pragma once

namespace orvane::root {

// The home shell where the live Moon page asks for it: whether the home page
// stands, and the way to the ephemeris page's eclipse card. A feature area
// may not include the shell; this edge is the root's.
void connectHomeToPlanning();

}  // namespace orvane::root
