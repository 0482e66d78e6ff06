#pragma once

namespace orvane::root {

// Gives the date labels the hilal-day test of the sky events, in the
// selected display zone.
void installSkyEventFormatPorts();

}  // namespace orvane::root
