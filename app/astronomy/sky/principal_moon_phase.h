#pragma once

#include "astronomy/engine/astro_time.h"

namespace orvane::astro::sky {

// Whether the instant of a principal Moon phase (new moon, first quarter, full
// moon, last quarter) lies at or after `dayStart` and before `nextDayStart`
// (the day's and the next day's local midnights). Searches from 8 hours
// before the day's start and follows at most 6 quarters; a failed quarter
// search answers false.
bool principalMoonPhaseOnDay(const AstroTime& dayStart, const AstroTime& nextDayStart);

}  // namespace orvane::astro::sky
