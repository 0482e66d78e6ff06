#pragma once

namespace orvane::root {

// Restores the forecast model the user chose ("weather_model_id").
void installWeatherForecastModel();

}  // namespace orvane::root
