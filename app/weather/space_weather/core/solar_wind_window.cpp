/*
 * Maps a chart window to the product to load and to the number of samples to keep. Both path
 * builders share solarWindWindowWord, so the plasma and field products cover the same window.
 */
#include "weather/space_weather/core/solar_wind_window.h"

namespace orvane::weather {

std::string solarWindWindowWord(base::Duration window) {
  const std::int64_t hours = window.inHours();
  if (hours <= 2) return "2-hour";
  if (hours <= 6) return "6-hour";
  if (hours <= 24) return "1-day";
  // Whole days count: 3 days and 5 hours still gives "3-day", 4 days gives "7-day".
  return window.inDays() > 3 ? "7-day" : "3-day";
}

std::size_t plasmaPointBudget(base::Duration window) { return window.inDays() < 2 ? 200 : 480; }

std::size_t magPointBudget(base::Duration window) { return window.inDays() < 2 ? 1000 : 4000; }

std::string plasmaProductPath(base::Duration window) {
  return "/products/solar-wind/plasma-" + solarWindWindowWord(window) + ".json";
}

std::string magProductPath(base::Duration window) {
  return "/products/solar-wind/mag-" + solarWindWindowWord(window) + ".json";
}

}  // namespace orvane::weather
