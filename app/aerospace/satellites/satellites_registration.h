#pragma once

namespace orvane::aerospace {

// Registers the front page's satellite position card, the catalogue's
// request header and the element-set archive's slots. Part of
// registerAerospaceModule().
void registerSatellites();

}  // namespace orvane::aerospace
