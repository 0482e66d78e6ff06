#pragma once

namespace orvane::root {

// Closing the ephemeris page's meteors tool clears the shower selected for
// the sky. The page's clean-up hook is one that several areas add to, so it
// stays with the root until it is a registry by tool.
void installPlanningMeteorShowers();

}  // namespace orvane::root
