#pragma once

namespace orvane::root {

// Closing or replacing the ephemeris page's eclipse tool unpins its
// selection. The page's clean-up hook is one that several areas add to, so
// it stays with the root until it is a registry by tool.
void installPlanningEclipseCatalogue();

}  // namespace orvane::root
