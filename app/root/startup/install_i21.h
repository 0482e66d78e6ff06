#pragma once

namespace orvane::root {

// Opening plans by their sid for plan links and for plans picked in the home
// search, acting on the markers picked there (keeping the other members of
// those ports as they were filled), and the scene ground lookup of saved
// plans from the elevation services.
void installPlanLinkAndSearchHitPorts();

}  // namespace orvane::root
