#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "weather/forecast/core/forecast_request_urls.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The one forecast request for the three comparison models over the dates
// (first and last, "2026-06-15"): the hour-table variables of each model.
std::string modelComparisonUrl(const ForecastRequestContext& context, const std::string& firstDate,
                               const std::string& lastDate, double lat, double lng);

// Each comparison model's forecast from the answer: its hourly values are the
// keys with the model's suffix ("cloud_cover_gfs_seamless"). A model without
// values for the place is left out. Throws ForecastAnswerError when the
// answer has no hourly times or a value it cannot read.
std::map<std::string, PointForecast> parseModelComparison(const nlohmann::json& answer,
                                                          std::optional<base::DateTime> fetchedAt, bool fromCache,
                                                          double lat, double lng);

}  // namespace orvane::weather
