#pragma once

#include "base/zoned_date_time.h"

namespace orvane::astro {

// The engine's entry points take a local clock reading with its zone (and
// daylight-saving) offset in hours, as the published formulas do; these
// convert between that form and base's date-times.

// The UTC instant of local wall-clock fields: the fields read as UTC (whole
// seconds from the floor of seconds, the fraction rounded to microseconds)
// minus (zoneOffsetHours + daylightOffsetHours) hours, rounded to microseconds.
base::ZonedDateTime utcFromLocalFields(int year, int month, int day, int hour, int minute, int daylightOffsetHours,
                                       double seconds, double zoneOffsetHours);

// The zone offset of a date-time in hours, from its whole minutes of offset.
double timeZoneOffsetHours(const base::ZonedDateTime& dateTime);

}  // namespace orvane::astro
