#pragma once

namespace orvane::root {

// The night deep-sky card in the Astro tab's list of astro targets, and the
// same page keyed by a target picked from it in the astro-target panel.
void installPlanningNightDeepSky();

}  // namespace orvane::root
