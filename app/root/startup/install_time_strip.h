#pragma once

namespace orvane::root {

// Gives the date-time panel its slider row (the time strip) and its position
// section of the time-of-day modes (the readouts with the day altitude chart).
void installTimeStripSections();

}  // namespace orvane::root
