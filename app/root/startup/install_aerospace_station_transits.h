#pragma once

namespace orvane::root {

// Puts the satellite transit page into the ephemeris page's tool views beside
// the home map.
void installAerospaceStationTransits();

}  // namespace orvane::root
