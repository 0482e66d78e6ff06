#pragma once

namespace orvane::root {

// Gives the sky search its year dialog, shows its results on the ephemeris
// page, and, unless an elevation source already serves them, loads the 90 m
// elevation cells that the terrain horizon reads from the HGT tiles.
void installSkySearchPorts();

}  // namespace orvane::root
