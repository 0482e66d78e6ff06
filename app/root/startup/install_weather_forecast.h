#pragma once

namespace orvane::root {

// Restores the forecast model the user chose ("weather_model_id"), gives the
// map's weather-layer section the freshness line of a model's last run, puts
// the weather panel on the front page (entry "weather": hourly, every
// category, framed as a card), builds the ephemeris page's weather timeline
// tool (the panel embedded, on the tool's category and range) and gives its photography rows the ephemeris
// weather tab's risk estimates.
void installWeatherForecastModel();

}  // namespace orvane::root
