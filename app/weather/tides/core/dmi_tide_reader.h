#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// Readers of DMI ocean-observation tide answers (GeoJSON): "features"[]
// "properties" with "predictionTime" and "value" (centimetres). Features whose
// time or value cannot be read are skipped; an answer without a "features"
// list throws TideReadError naming it.

// The predicted heights at whole minutes 0 (the hours), metres, sorted by time.
std::vector<TidePoint> readDmiSeries(const nlohmann::json& answer);
// The predicted high ("predictionType" "maximum") and low waters, sorted by time.
std::vector<TideExtreme> readDmiExtremes(const nlohmann::json& answer);

}  // namespace orvane::weather
