#pragma once

#include "weather/forecast/core/point_forecast.h"
#include "weather/forecast/ports.h"

namespace orvane::weather {

// The photography rows' values of an hour: the equipment risks, the contrail,
// telephoto, vibrancy and instability scores and the likeliest low fog.
PhotographyRowValues photographyRowValues(const ForecastHour& hour);

}  // namespace orvane::weather
