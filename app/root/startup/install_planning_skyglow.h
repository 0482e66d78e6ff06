#pragma once

namespace orvane::root {

// The views that show a skyglow dome load it from the night-light and
// terrain tiles around the place.
void installPlanningSkyglow();

}  // namespace orvane::root
