#pragma once

namespace orvane::root {

// Gives the date-time panel its calendar pages (rise and set, light windows,
// twilight) for the calendar modes of the time strip.
void installDateTimePagesPorts();

}  // namespace orvane::root
