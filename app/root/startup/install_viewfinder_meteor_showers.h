#pragma once

namespace orvane::root {

// Gives the viewfinder's meteor overlay the showers active at the planning
// time (and every built-in one) with their radiants for the planning place,
// and the showers' names to the overlay and the Astro tab.
void installViewfinderMeteorShowerPorts();

}  // namespace orvane::root
