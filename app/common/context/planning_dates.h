#pragma once

#include "base/date_time.h"

namespace orvane::common::inline context {

// Date functions between the planning time, the selected display time zone
// and fractions of a day. "Device-local" is the process's zone (TZ).

// The wall clock of the instant in the selected display time zone (year to
// millisecond; microseconds dropped), as a device-local date-time with those
// fields.
base::DateTime planningWallClock(const base::DateTime& t);

// (milliseconds of t − milliseconds of the device-local midnight of t's own
// year, month and day) / 86,400,000. The midnight is device-local whatever
// zone t is read in.
double dayFractionOf(const base::DateTime& t);

// The device-local date-time dayFraction × 86,400,000 ms (rounded, halves away
// from zero) after the device-local midnight of t's year, month and day (the
// midnight floored to whole milliseconds); a negative fraction goes before it.
// Throws std::invalid_argument for a fraction that is not finite.
base::DateTime dateAtDayOffset(const base::DateTime& t, double dayFraction);

// The selected display time zone's UTC offset at the instant, truncated to
// whole minutes, in hours (+5:45 gives 5.75, −3:30 gives −3.5).
double timeZoneOffsetHours(const base::DateTime& t);

}  // namespace orvane::common::context
