#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/meteors/meteor_shower_details_state.h"

namespace orvane::planning {

// The observed meteors per day of a shower between two instants, from a
// memory cache younger than six hours ("GMN memory cache") or the data store,
// each outcome recorded in the network log under "meteors" ("GMN HTTP 200",
// "GMN HTTP <status>", "GMN bad data", "GMN <kind>"). Empty on any failure;
// failures are not cached. Never throws.
QCoro::Task<std::vector<ObservedDayCount>> fetchGmnDailyCounts(int iauNumber, base::DateTime start,
                                                               base::DateTime end);

// Forgets the cached counts (tests).
void clearGmnDailyCountsCache();

}  // namespace orvane::planning
