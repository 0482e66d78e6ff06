#pragma once

#include <optional>
#include <string>
#include <vector>

#include "weather/forecast/core/forecast_request_urls.h"

namespace orvane::weather {

// The pressure levels (hPa) a sounding asks for, ground first: 13 for the
// WeatherNext ensemble mean, else 24 from 1000 to 30 hPa.
const std::vector<int>& soundingPressureLevels(const std::optional<std::string>& model);

// The pressure-level request of one day ("2024-06-01") at a point: per level
// temperature, relative humidity, geopotential height, cloud cover, wind
// speed and direction; the ensemble endpoint (without a key) for the
// ensemble mean, else the forecast host with the customer key when one is set.
std::string soundingUrl(const ForecastRequestContext& context, const std::optional<std::string>& model,
                        const std::string& day, double latitude, double longitude);

// Whether a sounding is asked for a day `dayOffset` whole days from today:
// from 5 days back to 15 days ahead.
bool soundingDayInReach(long long dayOffset);

}  // namespace orvane::weather
