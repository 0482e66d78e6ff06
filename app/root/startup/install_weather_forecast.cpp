#include "root/startup/install_weather_forecast.h"

#include "weather/forecast/weather_model_choice.h"

namespace orvane::root {

void installWeatherForecastModel() { weather::restoreWeatherModelChoice(); }

}  // namespace orvane::root
