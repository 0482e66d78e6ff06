#pragma once

#include <chrono>
#include <string>

#include "weather/forecast/core/forecast_request_urls.h"

namespace orvane::weather {

// The time limit of every request to the forecast services.
inline constexpr std::chrono::milliseconds kForecastRequestTimeout{20000};

// Where the forecast requests go and with which customer key (empty: the
// free hosts, no key). Settings of the process; tests point the hosts at a
// local server.
struct ForecastServiceSettings {
  ForecastHosts hosts{};
  std::string weatherApiKey{};
  std::chrono::milliseconds requestTimeout = kForecastRequestTimeout;
};

// The process's settings, read anew for every request. UI thread only.
ForecastServiceSettings& forecastServiceSettings();

// What the request builders read now: the settings and the selected model.
ForecastRequestContext currentForecastRequestContext();

}  // namespace orvane::weather
