#pragma once

namespace orvane::root {

// Puts the satellite transit page on the front page's tool card and into the
// ephemeris page's tool views beside the home map.
void installAerospaceStationTransits();

}  // namespace orvane::root
