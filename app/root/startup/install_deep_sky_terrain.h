#pragma once

namespace orvane::root {

// The deep-sky night planning reads the terrain horizon of the planning place.
void installDeepSkyTerrain();

}  // namespace orvane::root
