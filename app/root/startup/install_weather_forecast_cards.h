#pragma once

namespace orvane::root {

// The forecast cards of the front page and the weather tools: Shoot Tonight,
// Sky Clarity & Dew, Afterglow Chance, Horizon Sun & Moon and Sun & Moon
// Visibility; the hourly weather of a calendar day.
void installWeatherForecastCards();

}  // namespace orvane::root
