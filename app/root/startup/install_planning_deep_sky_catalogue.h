#pragma once

namespace orvane::root {

// The deep-sky catalogue tab: the catalogue card of the ephemeris page's
// astronomy targets (and its selected-target form), and the front page's
// deep-sky catalogue card.
void installPlanningDeepSkyCatalogue();

}  // namespace orvane::root
