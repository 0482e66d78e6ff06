#pragma once

#include <functional>
#include <optional>

#include "base/date_time.h"

namespace orvane::home {

// The display zone's UTC offset (hours) at the start of a day given as a
// device-local date-time holding the zone's wall clock.
using ZoneOffsetAtDayStart = std::function<double(const base::DateTime& dayStart)>;

// How many days the polar search looks ahead, the first day included.
inline constexpr int kPolarSearchDays = 371;

// The first sunrise (searchSunrise) or sunset of the simple solar model
// later than `start`, looking at `start`'s calendar day and the 370 after it;
// none when the Sun neither rises nor sets in that time. Times are the display
// zone's wall clock held as device-local date-times; degrees, east positive.
std::optional<base::DateTime> searchPolarCrossing(bool searchSunrise, const ZoneOffsetAtDayStart& offsetAt,
                                                  const base::DateTime& start, double latitude, double longitude);

}  // namespace orvane::home
