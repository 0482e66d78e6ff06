#pragma once

#include "base/date_time.h"

namespace orvane::weather {

// The wall-clock hour t lies in (its year, month, day and hour).
base::DateTime floorToHour(const base::DateTime& t);
// A time on the full hour stays; any other goes up to the next full hour.
base::DateTime ceilToHour(const base::DateTime& t);

}  // namespace orvane::weather
