#pragma once

namespace orvane::root {

// Puts the live Moon page behind the front-page card "live_moon" and gives
// its eclipse row the way to the ephemeris page's eclipses.
void installPlanningLiveMoon();

}  // namespace orvane::root
