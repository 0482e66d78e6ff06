#pragma once

namespace orvane::root {

// Gives the home menu its viewfinder entries: the terrain scene, and the AR
// view page with the reset of its scene when it closes. The home menu
// installer fills the menu's port whole, so this runs after it.
void installViewfinderScenePorts();

}  // namespace orvane::root
