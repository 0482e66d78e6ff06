#pragma once

namespace orvane::aerospace {

// Registers the corridor controller's computations and the layers sheet's
// staff-only corridors row with its tune button. Part of
// registerAerospaceModule().
void registerCorridors();

}  // namespace orvane::aerospace
