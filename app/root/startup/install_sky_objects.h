#pragma once

namespace orvane::root {

// Gives the sky-object search's selection handler the home page's route, the
// map camera, the viewfinder layers and the found comets and asteroids.
void installSkyObjectSearchPorts();

}  // namespace orvane::root
