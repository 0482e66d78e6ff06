#pragma once

namespace orvane::root {

// Restores the forecast model the user chose ("weather_model_id") and gives
// the map's weather-layer section the freshness line of a model's last run.
void installWeatherForecastModel();

}  // namespace orvane::root
