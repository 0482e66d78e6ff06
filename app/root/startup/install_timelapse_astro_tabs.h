#pragma once

namespace orvane::root {

// Gives the timelapse planner its Moon-altitude and sky-colour searches and
// the Astro and Timelapse tabs what they use of the rest of the app.
void installTimelapseAstroTabs();

}  // namespace orvane::root
