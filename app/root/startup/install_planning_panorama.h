#pragma once

namespace orvane::root {

// Puts the panorama calculator behind its front-page tool card.
void installPlanningPanorama();

}  // namespace orvane::root
