#pragma once

namespace orvane::root {

// The night deep-sky card in the Astro tab's list of astro targets.
void installPlanningNightDeepSky();

}  // namespace orvane::root
