#pragma once

namespace orvane::root {

// Gives the aircraft poller its transit alerts and its web-view fetcher, and
// the beep player the aircraft alerts' beep synthesis.
void installAerospaceAircraftAlerts();

}  // namespace orvane::root
