#pragma once

namespace orvane::root {

// The aircraft corridor controller as the map legend (band entries, close
// button) and the layers sheet (the staff-only corridors row with its tune
// button) read and switch it.
void installAerospaceCorridorPorts();

}  // namespace orvane::root
