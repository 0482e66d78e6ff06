#pragma once

namespace orvane::root {

// Opens the viewfinder's terrain scene from the home menu's viewfinder entries.
void installViewfinderScenePorts();

}  // namespace orvane::root
