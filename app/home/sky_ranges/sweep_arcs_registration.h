#pragma once

namespace orvane::home {

// Gives the home map's dome the sweeps' arcs from the sky-range store, which
// starts on the dome's first look and follows the sweep switches and the sky
// search from then on; and the viewfinder its Sun and Moon sweeps from the
// same store.
// Part of registerHomeModule().
void registerSweepArcs();

}  // namespace orvane::home
