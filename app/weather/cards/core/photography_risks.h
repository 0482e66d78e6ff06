#pragma once

#include <optional>

#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// The equipment risks of a forecast hour, each an integer 0..100 (100 the
// worst) or none when an input it needs is missing.

// A tripod blown over: the gust (or the wind without gusts) against 13.4 m/s.
std::optional<int> windTipRisk(const ForecastHour& hour);

// A drone unable to hold against the wind or caught in rain: the larger of
// the tipping risk and the precipitation probability; none without a wind.
std::optional<int> droneStallRisk(const ForecastHour& hour);

// A battery losing its charge in the cold: bands of the felt temperature
// (wind chill less sun warming); none without a temperature and wind.
std::optional<int> batteryFreezeRisk(const ForecastHour& hour);

// A camera overheating: heat above 30 °C, strengthened by sun and eased by
// wind; none without a temperature and wind.
std::optional<int> cameraHeatRisk(const ForecastHour& hour);

// Dew or frost on the front element: the dew-point spread, humidity and the
// calm; none without a temperature, dew point, humidity and wind.
std::optional<int> lensFrostRisk(const ForecastHour& hour);

}  // namespace orvane::weather
