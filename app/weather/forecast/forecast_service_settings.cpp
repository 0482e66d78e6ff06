/*
 * Builds the context of a forecast request from the process settings, the selected model and an
 * optional base URL preference that replaces all hosts at once.
 */
#include "weather/forecast/forecast_service_settings.h"

#include "platform/core/preferences.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

ForecastServiceSettings& forecastServiceSettings() {
  static ForecastServiceSettings settings;
  return settings;
}

ForecastHosts forecastHostsAt(const std::string& base) {
  return {base, base, base, base, base, base, base, base, base, base};
}

ForecastRequestContext currentForecastRequestContext() {
  const ForecastServiceSettings& settings = forecastServiceSettings();
  ForecastRequestContext context{settings.hosts, settings.weatherApiKey, weatherModelChoice().value()};
  std::string base = platform::Preferences::instance().getString(kForecastBaseUrlKey).value_or("");
  while (base.ends_with('/')) base.pop_back();
  // An unset, empty or slash-only preference leaves the configured hosts. Otherwise only the hosts
  // change; key and model stay.
  if (!base.empty()) context.hosts = forecastHostsAt(base);
  return context;
}

}  // namespace orvane::weather
