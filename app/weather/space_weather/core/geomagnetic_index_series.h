#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/space_weather/core/timed_series.h"

namespace orvane::weather {

// The Kyoto Dst product of SWPC (kyoto-dst.json): a list of objects with
// "time_tag" and "dst" (nT). Objects without a readable time or a value are
// passed over; negative values stay. Ascending. Throws
// SpaceWeatherProductError when the document is not a list of objects or a
// "dst" is neither a number nor null.
std::vector<TimedValue> parseDstSeries(const nlohmann::json& document);

// The GFZ Hp30 answer: {"datetime": [...], "Hp30": [...]} read in pairs up to
// the shorter list. Pairs without a readable time or a value, and negative
// values (the service's "no value"), are passed over. Ascending. Throws
// SpaceWeatherProductError when the document is not an object, a member is
// neither a list nor null, or a value is neither a number nor null.
std::vector<TimedValue> parseHp30Series(const nlohmann::json& document);

// The path and query of the Hp30 request at `now`: the 31 days up to the next
// full UTC hour ("/app/json/?start=2024-04-09T13:00:00Z&end=...&index=Hp30").
std::string hp30RequestPath(const base::DateTime& now);

}  // namespace orvane::weather
