#pragma once

namespace orvane::root {

// The constellations panel: the constellations section of the Astro tab's
// list of astro targets (with the artwork thumbnails as leading pictures),
// the selected-constellation view of the astro-target panel, and the
// "constellations" tool card's page.
void installPlanningConstellations();

}  // namespace orvane::root
