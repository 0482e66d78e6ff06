#pragma once

namespace orvane::root {

// Gives the sky-object search the app's body names and the shower-name keys,
// and its selection handler the home page's route, the map camera and the
// viewfinder layers.
void installSkyObjectSearchPorts();

}  // namespace orvane::root
