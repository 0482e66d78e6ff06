#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// An instant as ERDDAP takes it: UTC ISO 8601 to the second with "Z"
// ("2025-03-01T00:00:00Z"), no milliseconds.
std::string erddapTime(const base::DateTime& instant);

// The Marine Institute's ERDDAP tide predictions: "table"."rows" of (time
// text, Water_Level metres); rows with a missing value or a minute other than
// 0 are skipped; sorted by time. An answer without a "table" object holding a
// "rows" list throws TideReadError naming it.
std::vector<TidePoint> readErddapTidePrediction(const nlohmann::json& answer);

}  // namespace orvane::weather
