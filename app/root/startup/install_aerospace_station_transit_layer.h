#pragma once

namespace orvane::root {

// The station transit layer of the home map: created after the first frame
// and installed for the transits page (its map centre, change notifier and
// 3D preview), the camera pin's picks and the viewfinder's stations overlay.
void installAerospaceStationTransitLayerPorts();

}  // namespace orvane::root
