#pragma once

namespace orvane::planning {

// Registers the eclipse path as a home-map layer of the run: made after the
// first frame, it takes the stored eclipse-path switch and starts the
// process's overlay controller, which follows the catalogue from then on.
void registerEclipseOverlay();

}  // namespace orvane::planning
