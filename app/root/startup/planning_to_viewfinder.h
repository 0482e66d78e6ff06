#pragma once

namespace orvane::root {

// The planning area's sky where the viewfinder draws it: the meteor
// overlay's showers active at the planning time (and every built-in one)
// with their radiants for the planning place and their names, the simulated
// meteor streaks, and the sky overlay's constellation artworks and glowing
// figure lines. Both are feature areas that may not include each other;
// this edge is the root's.
void connectPlanningToViewfinder();

}  // namespace orvane::root
