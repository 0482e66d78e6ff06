#pragma once

#include <cstdint>

#include "astronomy/sky/crescent_dates.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"

namespace orvane::planning {

// The planning night of an instant: from the 12:00 that begins its local
// night (that day's, or the previous day's when the clock reads before noon)
// to 24 hours later. Unlike noonToNoonBounds the end is always 24 hours on,
// so on a day the clocks change it falls at 11:00 or 13:00. Milliseconds since
// the epoch; `clock` reads and places wall-clock times in the display zone.
NoonToNoonBounds nightWindow(std::int64_t planningMs, const astro::sky::LocalClock& clock);

}  // namespace orvane::planning
