#pragma once

namespace orvane::root {

// Makes the markers on the home map answer taps: the markers near a tapped
// point or pin dot become the chooser's candidates, a pin dot opens that
// chooser, and the pins snap to the shared markers, own markers and plan
// shots on the map.
void installMarkerTapPorts();

}  // namespace orvane::root
