#pragma once

namespace orvane::root {

// Puts the station passes page into the ephemeris page's tool views, beside
// the home map, which then shows a tapped pass.
void installAerospaceStationPasses();

}  // namespace orvane::root
