#pragma once

namespace orvane::root {

// Gives the deep-sky catalogue's expanded rows their object card.
void installPlanningDeepSky();

}  // namespace orvane::root
