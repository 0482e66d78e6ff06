#pragma once

#include <cstdint>
#include <string>

#include "planning/sky_events/core/ephemeris_zone_override.h"

namespace orvane::planning {

// The key of a date's hilal answer: "2025-3-1|21.42|39.83|Asia/Riyadh|null",
// the date's numbers, the place with two decimals, the zone's name and fixed
// offset in minutes ("null" for what is not set).
std::string hilalDayKey(std::int64_t year, int month, int day, double latitude, double longitude,
                        const EphemerisZoneOverride& zone);

// Whether the young crescent is first seen at the place on the date (a
// calendar date of the zone): the new Moon found within 12 days from five
// days before the date's midnight, and the first of its date and the three
// after it whose evening crescent is in Yallop zone a or b, is this date.
// False when there is no such new Moon or date, and when a search fails.
// Answers are kept app-wide by hilalDayKey; safe to use from any thread.
bool isHilalDay(std::int64_t year, int month, int day, double latitude, double longitude,
                const EphemerisZoneOverride& zone);

}  // namespace orvane::planning
