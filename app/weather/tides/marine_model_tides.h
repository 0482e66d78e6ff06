#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/tides/core/marine_model_forecast.h"

namespace orvane::weather {

// The marine API request for a place (degrees): hourly sea level, waves and
// swell for the past day and 16 days ahead, at the nearest sea cell.
std::string marineModelUrl(double latitude, double longitude);

// The model's answer for a place; the network is always asked, a cached
// answer stands in only when the request fails. Never throws.
QCoro::Task<common::SourceResult<common::Fetched<MarineModelForecast>>> fetchMarineModelTides(double latitude,
                                                                                              double longitude);

}  // namespace orvane::weather
