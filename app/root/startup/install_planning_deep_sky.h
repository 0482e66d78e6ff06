#pragma once

namespace orvane::root {

// Lets the deep-sky views turn the home map's camera to a sky target.
void installPlanningDeepSky();

}  // namespace orvane::root
