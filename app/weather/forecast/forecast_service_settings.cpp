#include "weather/forecast/forecast_service_settings.h"

#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

ForecastServiceSettings& forecastServiceSettings() {
  static ForecastServiceSettings settings;
  return settings;
}

ForecastRequestContext currentForecastRequestContext() {
  const ForecastServiceSettings& settings = forecastServiceSettings();
  return {settings.hosts, settings.weatherApiKey, weatherModelChoice().value()};
}

}  // namespace orvane::weather
