#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/meteors/meteor_shower_details_state.h"

namespace orvane::planning {

// The query text of the network's data store for the meteors per day of the
// shower `iauNumber` between two days ("yyyy-MM-dd").
std::string gmnDailyCountsSql(int iauNumber, std::string_view startDay, std::string_view endDay);

// The data store's answer, a JSON array of {"d": "2024-12-14", "c": 1203}:
// each element with a day of at least ten characters and an integer count
// gives that count for the local date; other elements are skipped. None when
// the text is not JSON or not an array.
std::optional<std::vector<ObservedDayCount>> parseGmnDailyCounts(std::string_view text);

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
