#pragma once

namespace orvane::root {

// The Stars card: the stars section of the Astro tab's list of astro targets
// and the embedded-star view of the astro-target panel.
void installPlanningNightStars();

}  // namespace orvane::root
