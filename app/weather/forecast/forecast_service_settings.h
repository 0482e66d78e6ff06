#pragma once

#include <chrono>
#include <string>

#include "weather/forecast/core/forecast_request_urls.h"

namespace orvane::weather {

// The time limits of the forecast-service requests: the point forecast, its
// parts and the archive; and the pressure-level requests (soundings, cloud
// profiles), whose answers are larger.
inline constexpr std::chrono::milliseconds kForecastRequestTimeout{20000};
inline constexpr std::chrono::milliseconds kPressureLevelRequestTimeout{25000};

// Where the forecast requests go and with which customer key (empty: the
// free hosts, no key). Settings of the process; tests point the hosts at a
// local server.
struct ForecastServiceSettings {
  ForecastHosts hosts{};
  std::string weatherApiKey{};
  std::chrono::milliseconds requestTimeout = kForecastRequestTimeout;
  std::chrono::milliseconds pressureLevelTimeout = kPressureLevelRequestTimeout;
};

// The process's settings, read anew for every request. UI thread only.
ForecastServiceSettings& forecastServiceSettings();

// The preference that, when set, sends every forecast-service request
// (free, customer and metadata hosts alike) to one base URL instead, such as
// a local server.
inline constexpr const char* kForecastBaseUrlKey = "weather.forecast_base_url";

// Every host of the forecast services at `base` (no trailing slash).
ForecastHosts forecastHostsAt(const std::string& base);

// What the request builders read now: the settings (the hosts of
// kForecastBaseUrlKey when that is set) and the selected model.
ForecastRequestContext currentForecastRequestContext();

}  // namespace orvane::weather
