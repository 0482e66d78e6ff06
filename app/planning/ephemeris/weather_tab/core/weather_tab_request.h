#pragma once

#include <optional>
#include <string>

#include "base/wall_clock.h"
#include "planning/ephemeris/weather_tab/core/tab_forecast_hour.h"

namespace orvane::planning::ephemeris {

// True when the wall-clock time lies more than six days before the wall-clock
// now, so that the hourly archive has to answer instead of the forecast.
bool needsForecastArchive(const base::WallClock& time, const base::WallClock& now);

// The key of a load: the source ("archive" or "forecast"), the place in
// twentieths of a degree and the day, joined by "|":
// "forecast|1036|-2458|2026-7-4".
std::string weatherRequestKey(bool archive, double latitude, double longitude, const base::WallClock& time);

// The hour nearest to the time (whole minutes apart; the earlier of two at
// the same distance), when it is less than 91 minutes away.
std::optional<TabForecastHour> nearestForecastHour(const std::optional<TabForecast>& forecast,
                                                   const base::WallClock& time);

// A temperature (°C) as "27°F" or "-3°C", rounded.
std::string temperatureText(double celsius, bool fahrenheit);

}  // namespace orvane::planning::ephemeris
