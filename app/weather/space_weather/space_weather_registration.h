#pragma once

namespace orvane::weather {

// Registers the front page's space-weather card pages (solar wind, the
// model animations, the geomagnetic indices and forecasts, the NOAA scales
// and alerts). Part of registerWeatherModule().
void registerSpaceWeather();

}  // namespace orvane::weather
