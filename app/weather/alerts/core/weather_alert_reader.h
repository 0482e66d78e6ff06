#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/alerts/core/weather_alert.h"

namespace orvane::weather {

// Readers of the NWS alerts answer, a GeoJSON feature collection whose
// features carry the alerts in their "properties".

// The alert of one feature; none when the feature has no (or a null)
// "properties", when its "status" is a text other than "Actual", or when its
// "messageType" is "Cancel". A missing or null text property takes its
// default (WeatherAlert). Throws WeatherAlertError when the feature is no
// object, "properties" is neither an object nor null, or a text property
// holds another JSON type.
std::optional<WeatherAlert> parseWeatherAlert(const nlohmann::json& feature);

// The alerts of a whole answer (UTF-8 text) in force at `now`, most severe
// first (alertSeverityRank; equal ranks keep the answer's order). A missing
// or null "features" gives no alerts. Throws WeatherAlertError "Invalid JSON
// from NWS" for a text that is no JSON object, and a WeatherAlertError that
// names the feature when "features" is no list or a feature cannot be read
// (parseWeatherAlert); never a partial list.
std::vector<WeatherAlert> readActiveAlerts(std::string_view text, const base::DateTime& now);

}  // namespace orvane::weather
