#pragma once

#include <cstdint>

#include "base/date_time.h"

namespace orvane::astro::sky {

// Whether the instant of a principal Moon phase (new moon, first quarter, full
// moon, last quarter), to the millisecond, lies at or after `dayStartMs` and
// before `nextDayStartMs` (the day's and the next day's midnights, Unix
// milliseconds). Searches from 8 hours before the day's start and follows at
// most 6 quarters; a failed quarter search answers false.
bool hasMoonQuarterBetween(std::int64_t dayStartMs, std::int64_t nextDayStartMs);

// Whether a principal Moon phase falls within the calendar day of `date`
// (its year, month and day) in the device's time zone.
bool hasMoonQuarterOn(const base::DateTime& date);

}  // namespace orvane::astro::sky
