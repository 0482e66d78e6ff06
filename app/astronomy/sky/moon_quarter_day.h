#pragma once

#include <cstdint>

namespace orvane::astro::sky {

// Whether a principal Moon phase (new moon, first quarter, full moon, last
// quarter) falls on a calendar day: its instant, to the millisecond, at or
// after `dayStartMs` and before `nextDayStartMs` (the day's and the next
// day's local midnights, Unix milliseconds, in the zone the calendar shows).
// Searches from 8 hours before the day's start and follows at most 6
// quarters; a failed quarter search answers false.
bool hasMoonQuarterOn(std::int64_t dayStartMs, std::int64_t nextDayStartMs);

}  // namespace orvane::astro::sky
