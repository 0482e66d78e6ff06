#pragma once

namespace orvane::root {

// Acting on the markers picked in the home search, and opening the plans
// picked there by their sid (keeping the other members of the search sheet's
// port as they were filled).
void installHomeSearchHitPorts();

}  // namespace orvane::root
