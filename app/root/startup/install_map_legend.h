#pragma once

namespace orvane::root {

// Gives the map legend what the home features above the map show: the
// camera-cloud forecast state, its levels and their switching.
void installMapLegendPorts();

}  // namespace orvane::root
