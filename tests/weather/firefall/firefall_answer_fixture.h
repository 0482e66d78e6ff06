#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/format/date_formatters.h"

namespace orvane::weather::testing {

// A forecast-service answer for the fall as its fields are described:
// hourly "time" (Los Angeles wall clock to the minute), "cloud_cover",
// "precipitation", "temperature_2m" and "snowfall", and the daily sums, for
// `days` days from `first`'s date, every hour under `cloud` percent.
inline nlohmann::json firefallAnswer(const base::DateTime& first, int days, double cloud) {
  nlohmann::json hourly{{"time", nlohmann::json::array()},        {"cloud_cover", nlohmann::json::array()},
                        {"precipitation", nlohmann::json::array()}, {"temperature_2m", nlohmann::json::array()},
                        {"snowfall", nlohmann::json::array()}};
  nlohmann::json daily{{"time", nlohmann::json::array()},
                       {"precipitation_sum", nlohmann::json::array()},
                       {"snowfall_sum", nlohmann::json::array()},
                       {"temperature_2m_max", nlohmann::json::array()}};
  const base::DateTime start = base::DateTime::utc(first.year(), first.month(), first.day());
  for (int day = 0; day < days; ++day) {
    const base::DateTime date = start.add(base::Duration::days(day));
    daily["time"].push_back(common::formatIsoDate(date));
    daily["precipitation_sum"].push_back(6.0);
    daily["snowfall_sum"].push_back(0.0);
    daily["temperature_2m_max"].push_back(9.0);
    for (int hour = 0; hour < 24; ++hour) {
      char time[8];
      std::snprintf(time, sizeof time, "T%02d:00", hour);
      hourly["time"].push_back(common::formatIsoDate(date) + time);
      hourly["cloud_cover"].push_back(cloud);
      hourly["precipitation"].push_back(0.25);
      hourly["temperature_2m"].push_back(hour < 12 ? 1.0 : 7.0);
      hourly["snowfall"].push_back(nullptr);
    }
  }
  return {{"latitude", 37.73},  {"longitude", -119.64}, {"timezone", "America/Los_Angeles"},
          {"hourly", hourly},   {"daily", daily}};
}

}  // namespace orvane::weather::testing
