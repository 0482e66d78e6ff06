#pragma once

namespace orvane::root {

// Puts the satellite pass panel into the ephemeris page's tool views.
void installAerospaceStationPasses();

}  // namespace orvane::root
