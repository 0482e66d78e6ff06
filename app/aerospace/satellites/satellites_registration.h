#pragma once

namespace orvane::aerospace {

// Registers the front page's satellite position card. Part of
// registerAerospaceModule().
void registerSatellites();

}  // namespace orvane::aerospace
