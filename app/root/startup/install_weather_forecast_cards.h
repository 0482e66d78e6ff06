#pragma once

namespace orvane::root {

// The forecast cards of the front page and the weather tools: Shoot Tonight
// and Sky Clarity & Dew.
void installWeatherForecastCards();

}  // namespace orvane::root
