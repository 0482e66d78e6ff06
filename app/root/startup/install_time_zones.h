#pragma once

namespace orvane::root {

// Gives the time-zone confirmation its network lookup (TimeZoneDB, then
// Google's service, with the user's keys).
void installTimeZonePorts();

}  // namespace orvane::root
