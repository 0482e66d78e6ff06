/*
 * Builds search ranges that begin and end at local midnight and counts the days in them.
 */
#include "aerospace/station_transits/core/search_day_range.h"

namespace orvane::aerospace {

base::DateTime localMidnightPlusDays(const base::DateTime& instant, int n) {
  const base::DateTime local = instant.toLocal();
  return base::DateTime::local(local.year(), local.month(), local.day() + n);
}

SearchDayRange searchDayRangeFrom(const base::DateTime& instant, int days) {
  return {localMidnightPlusDays(instant, -1), localMidnightPlusDays(instant, days)};
}

int searchRangeDays(const SearchDayRange& range) {
  const std::int64_t hours = range.end.difference(range.start).inHours();
  if (hours <= 0) return 0;
  // Adding 23 rounds up, so a 23-hour day at a clock change still counts as one: 46 / 24 = 1.
  return static_cast<int>((hours + 23) / 24);
}

}  // namespace orvane::aerospace
