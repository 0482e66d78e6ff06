#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"
#include "weather/tides/core/tide_station.h"

namespace orvane::weather {

// Readers of NOAA CO-OPS answers (datum MLLW, metric, GMT). Elements whose
// time or height cannot be read are skipped; an answer of the wrong shape (no
// JSON object, a list field that is not a list) throws TideReadError naming it.

// "20240601": the UTC date of the instant.
std::string formatNoaaDate(const base::DateTime& instant);
// "2024-06-01 13:06" (GMT) as a UTC instant; none when unreadable.
std::optional<base::DateTime> parseNoaaTime(std::string_view text);

// "predictions": [{"t", "v"}], in the order of the answer.
std::vector<TidePoint> readNoaaPredictions(const nlohmann::json& answer);
// "predictions": [{"t", "v", "type"}]; "H" (also when missing) is a high water.
std::vector<TideExtreme> readNoaaHiLo(const nlohmann::json& answer);
// The first element of "data": (time, height); none when absent or unreadable.
std::optional<std::pair<base::DateTime, double>> readNoaaLatestWaterLevel(const nlohmann::json& answer);
// "datums": [{"name", "value"}] as MHHW and MSL above MLLW and "GT".
NoaaStationDatums readNoaaDatums(const nlohmann::json& answer);
// "stations": [{"id", "name", "lat", "lng", "state"}]; stations without
// numeric coordinates are skipped.
std::vector<TideStation> readNoaaStationList(const nlohmann::json& answer);

}  // namespace orvane::weather
