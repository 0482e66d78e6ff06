#pragma once

#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather::testing {

// 2026-06-10 at `hour` (hours past midnight, may exceed 24) with minutes.
inline base::DateTime at(int hour, int minute = 0) { return base::DateTime::utc(2026, 6, 10, hour, minute); }

// One forecast row at a wall-clock hour (UTC two hours behind).
inline ForecastHour hourAt(int hour, double sunAltitude, double cloud = 0) {
  ForecastHour row;
  row.localTime = at(hour);
  row.time = at(hour - 2);
  row.sunAltitude = sunAltitude;
  row.cloudTotal = cloud;
  row.moonAltitude = -10;
  return row;
}

// Rows at consecutive hours from `firstHour`, with the Sun altitudes and
// cloud covers given (cloud 0 where the list is shorter).
inline PointForecast forecastOf(int firstHour, const std::vector<double>& sun, const std::vector<double>& cloud = {}) {
  PointForecast forecast;
  for (std::size_t i = 0; i < sun.size(); ++i) {
    forecast.hours.push_back(hourAt(firstHour + static_cast<int>(i), sun[i], i < cloud.size() ? cloud[i] : 0));
  }
  return forecast;
}

}  // namespace orvane::weather::testing
