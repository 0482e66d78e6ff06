#pragma once

namespace orvane::root {

// Fills what the server-marker marks need of the home map: the overlay
// model they draw on and the main view's pixel ratio. The server marker
// layer and its selection are not built yet; their port stays empty.
void installServerMarkerPorts();

}  // namespace orvane::root
