#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/date_time.h"

namespace orvane::planning {

// One magnitude an observer reported to the comet observation service.
struct CometObservation {
  base::DateTime time;  // UTC
  double magnitude;
};

// A date-time of the observation service ("2024-03-05 21:30:00" or
// "2024-03-05"): the date and the hour and minute, in UTC; none for null, a
// value that is not text, a text shorter than a date, or fields that do not
// form a date and time.
std::optional<base::DateTime> parseCobsDateTime(const nlohmann::json& value);

// The observation-list request of one comet between two instants (their UTC
// calendar dates), first page only, on the service at `baseAddress`.
std::string cometObservationsUrl(std::string_view baseAddress, std::string_view shortName, const base::DateTime& start,
                                 const base::DateTime& end);

// The observations of an observation-list answer, oldest first: each element
// of "objects" that is an object with a numeric (or numeric text) "magnitude"
// and a readable "obs_date"; other elements are skipped. A text that is no
// JSON, or whose "objects" is present but not a list, throws CometDataError
// naming `source`.
std::vector<CometObservation> parseCometObservations(std::string_view text, std::string_view source);

}  // namespace orvane::planning
