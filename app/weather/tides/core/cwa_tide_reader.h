#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// The high and low waters of one location of the CWA tide forecast answer
// ("F-A0021-001"): of the "records"."TideForecasts"[]."Location" whose
// "LocationId" is `stationId`, "TimePeriods"."Daily"[]."Time"[] with
// "DateTime" (to UTC), "TideHeights"."AboveChartDatum" (centimetres) and
// "Tide" ("滿潮" a high water); waters before windowStart or after windowEnd
// dropped; sorted by time. Throws TideReadError naming the answer when the
// forecast list is missing or holds no such location.
std::vector<TideExtreme> readCwaTides(const nlohmann::json& answer, const std::string& stationId,
                                      const base::DateTime& windowStart, const base::DateTime& windowEnd);

}  // namespace orvane::weather
