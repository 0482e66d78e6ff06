#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// The newest backend "TLE" row: its id, the download address of the file of
// current element sets of all tracked objects ("active") and of the crewed
// stations' element sets fitted to the operator's state vectors ("issOem",
// "cssOem"), and when it was stored (UTC).
struct StationDataCache {
  std::string objectId;
  std::string activeUrl;
  std::optional<std::string> issOemUrl;
  std::optional<std::string> cssOemUrl;
  base::DateTime createdAt;
  friend bool operator==(const StationDataCache&, const StationDataCache&) = default;
};

// How far the row's creation lies from `instant`, either way: a row stands
// for a time only while this is at most 7 days.
base::Duration ageAt(const StationDataCache& row, const base::DateTime& instant);

// The row of a query answer's result (a file field is an object whose "url"
// is the address); none when its id, catalogue file address or time is
// missing or unreadable.
std::optional<StationDataCache> stationDataCacheFromJson(const nlohmann::json& result);

}  // namespace orvane::aerospace
