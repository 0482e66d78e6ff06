#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"
#include "planning/ephemeris/weather_tab/core/tab_forecast_hour.h"

namespace orvane::planning::ephemeris {

// The hourly weather the weather tab reads. Optional: without a member the
// tab shows its tiles without values ("—"), as for a place without forecast.
struct WeatherTabForecastPort {
  // The point forecast's hours for a place (degrees); throws on failure.
  std::function<QCoro::Task<TabForecast>(double latitude, double longitude)> fetchPointForecast{};
  // The archived hours of the days from `start` to `end` (wall-clock times of
  // the display zone) for a place; throws on failure.
  std::function<QCoro::Task<TabForecast>(base::DateTime start, base::DateTime end, double latitude,
                                         double longitude)>
      fetchArchiveHours{};
};
inline common::Port<WeatherTabForecastPort> weatherTabForecastPort{
    "planning/ephemeris/weather_tab/WeatherTabForecastPort", common::PortNeed::optional};

}  // namespace orvane::planning::ephemeris
