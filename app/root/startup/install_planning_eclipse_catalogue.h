#pragma once

namespace orvane::root {

// The eclipse catalogue: the front-page card "eclipse" and the ephemeris
// page's eclipse tool, whose switch keeps the eclipse path on the map.
void installPlanningEclipseCatalogue();

}  // namespace orvane::root
