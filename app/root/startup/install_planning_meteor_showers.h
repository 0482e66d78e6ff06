#pragma once

namespace orvane::root {

// The meteor showers panel as the home page's meteor showers card and as the
// ephemeris page's meteors tool (closing the tool clears the shower selected
// for the sky), and the viewfinder's selected shower as the one the panel
// selects.
void installPlanningMeteorShowers();

}  // namespace orvane::root
