#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "planning/meteors/core/meteor_details_series.h"

namespace orvane::planning {

// The query text of the network's data store for the meteors per day of the
// shower `iauNumber` between two days ("yyyy-MM-dd").
std::string gmnDailyCountsSql(int iauNumber, std::string_view startDay, std::string_view endDay);

// An answer of the data store that is not a JSON array; what() is
// "<source>: <what was wrong>".
class GmnDailyCountsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data store's answer, a JSON array of {"d": "2024-12-14", "c": 1203}:
// each element with a day of at least ten characters ("yyyy-MM-dd" first)
// and an integer count gives that count for the local date; other elements
// are skipped. Throws GmnDailyCountsFormatError naming `source` when the text
// is not JSON or not an array.
std::vector<ObservedDayCount> parseGmnDailyCounts(std::string_view text, std::string_view source);

}  // namespace orvane::planning
