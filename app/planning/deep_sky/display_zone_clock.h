#pragma once

#include "astronomy/sky/crescent_dates.h"

namespace orvane::planning {

// How the selected display time zone reads instants and places wall-clock
// readings, for the pure night computations. UI thread only.
astro::sky::LocalClock displayZoneClock();

}  // namespace orvane::planning
