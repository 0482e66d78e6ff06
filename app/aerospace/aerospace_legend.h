#pragma once

namespace orvane::aerospace {

// Registers the map legend's aerospace rows: the live satellites, the
// station transits, the live aircraft with their feed, and the corridors.
// Part of registerAerospaceModule().
void registerAerospaceLegend();

}  // namespace orvane::aerospace
