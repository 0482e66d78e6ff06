#pragma once

namespace orvane::root {

// Stacks the ephemeris page below the date-time panel's time strip and hands
// it the panel's level, moves and rest steps.
void installEphemerisPagePorts();

}  // namespace orvane::root
