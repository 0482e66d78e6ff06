/*
 * Walks forward one calendar day at a time, asks the simple solar model for that day's sunrise or
 * sunset fraction, and returns the first moment later than the start.
 */
#include "home/date_time/day_events/core/polar_crossing_search.h"

#include <cmath>
#include <cstdint>

#include "astronomy/sky/simple_sun_day_fraction.h"

namespace orvane::home {

std::optional<base::DateTime> searchPolarCrossing(bool searchSunrise, const ZoneOffsetAtDayStart& offsetAt,
                                                  const base::DateTime& start, double latitude, double longitude) {
  for (int j = 0; j < kPolarSearchDays; ++j) {
    // Day numbers past the month's end must roll over: 31 January plus 1 has to read as 1
    // February.
    const base::DateTime day = base::DateTime::local(start.year(), start.month(), start.day() + j);
    const int year = static_cast<int>(day.year());
    const double offset = offsetAt(day);
    const double fraction = searchSunrise
                                ? astro::sky::sunriseDayFraction(latitude, longitude, year, day.month(), day.day(), offset)
                                : astro::sky::sunsetDayFraction(latitude, longitude, year, day.month(), day.day(), offset);
    if (!std::isfinite(fraction) || fraction < 0) continue;
    const std::int64_t milliseconds = day.millisecondsSinceEpoch() + std::llround(fraction * 86'400'000.0);
    const base::DateTime instant = base::DateTime::fromMillisecondsSinceEpoch(milliseconds, false);
    // The first day's event may lie before start; the walk then goes on to the next day.
    if (instant > start) return instant;
  }
  return std::nullopt;
}

}  // namespace orvane::home
