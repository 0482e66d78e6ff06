#pragma once

namespace orvane::root {

// Gives the map legend what the features above the map show: the aurora
// grid, the alignment search's restart and the sight line's distance view.
void installMapLegendPorts();

}  // namespace orvane::root
