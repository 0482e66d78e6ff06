#pragma once

#include "base/date_time.h"

namespace orvane::aerospace {

// The days a search covers, from one local midnight to another.
struct SearchDayRange {
  base::DateTime start;
  base::DateTime end;
};

// Local midnight of the instant's local calendar date plus n days (calendar
// arithmetic: a daylight-saving day keeps its 23 or 25 hours).
base::DateTime localMidnightPlusDays(const base::DateTime& instant, int n);

// From the local midnight before the instant's day (-1) to the midnight
// `days` days after that day's start.
SearchDayRange searchDayRangeFrom(const base::DateTime& instant, int days);

// The whole hours of the range divided by 24, rounded up.
int searchRangeDays(const SearchDayRange& range);

}  // namespace orvane::aerospace
