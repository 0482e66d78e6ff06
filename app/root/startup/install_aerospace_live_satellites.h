#pragma once

namespace orvane::root {

// The live satellite layer of the home map: created after the first frame,
// driven by the layers sheet's switch and the station tools, and read by the
// map legend's satellite rows.
void installAerospaceLiveSatellitePorts();

}  // namespace orvane::root
