#pragma once

namespace orvane::root {

// Gives the deep-sky catalogue's expanded rows their object card, and the
// home map and the date-time panel the selected deep-sky object.
void installPlanningDeepSky();

}  // namespace orvane::root
