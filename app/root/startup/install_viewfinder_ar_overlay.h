#pragma once

namespace orvane::root {

// Gives the AR, compass and viewfinder overlays their data feeds: the
// upcoming launches with their ascent tracks and track cache, and the aurora
// nowcast and forecast grids.
void installViewfinderArOverlayPorts();

}  // namespace orvane::root
