#pragma once

namespace orvane::root {

// Gives the home page its map: the raster home map in the chosen raster
// style, following later choices.
void installHomeMapPorts();

}  // namespace orvane::root
