#pragma once

namespace orvane::root {

// Stacks the ephemeris page below the date-time panel's time strip, hands it
// the panel's level and moves, registers its tiles for the feature tour,
// and closes its aerospace tools when their map overlays are switched off.
void installEphemerisPagePorts();

}  // namespace orvane::root
