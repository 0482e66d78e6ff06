#pragma once

namespace orvane::root {

// What the station transits need of the shell and the viewfinder: the
// overlay selection watcher after the first frame and the viewfinder's
// stations overlay, aim and time step. The layer itself is the aerospace
// area's (aerospace_map_layers.h).
void installAerospaceStationTransitLayerPorts();

}  // namespace orvane::root
