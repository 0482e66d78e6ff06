#pragma once

namespace orvane::root {

// Gives the home map's day-night layer the live clock's one-second tick.
void installDayNightPorts();

}  // namespace orvane::root
