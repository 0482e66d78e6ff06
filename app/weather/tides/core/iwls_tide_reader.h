#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// Readers of DFO/CHS IWLS answers: a JSON list of {"eventDate", "value"}.
// Elements whose time or height cannot be read are skipped; an answer that is
// no list throws TideReadError naming it.

// "2025-03-01T00:00:00Z": the instant in UTC to the second.
std::string formatIwlsTime(const base::DateTime& instant);
// Predicted or observed heights, in the order of the answer.
std::vector<TidePoint> readIwlsSeries(const nlohmann::json& answer);
// Predicted high and low waters in the order of the answer, each marked by
// comparing it with its neighbour before (the first with the one after).
std::vector<TideExtreme> readIwlsHiLo(const nlohmann::json& answer);
// The last element's time and height; none for an empty list or an
// unreadable last element.
std::optional<std::pair<base::DateTime, double>> readIwlsLatest(const nlohmann::json& answer);

}  // namespace orvane::weather
