#pragma once

namespace orvane::root {

// Opening plans by their sid for plan links (keeping the other members of
// the deep-link port as they were filled), and the scene ground lookup of
// saved plans from the elevation services.
void installMapPlanLinkPorts();

}  // namespace orvane::root
