#pragma once

#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/daily/core/daily_weather_record.h"

namespace orvane::weather {

// One hour of a calendar day's weather as the Open-Meteo hourly series give
// it; units are the service's (percent, metres, °C, mm, cm, km/h, degrees,
// hPa). A value the answer lacks or holds as no number is none.
struct WeatherCalendarHour {
  base::DateTime localTime{};  // the "time" text as written (device-zone reading)
  base::DateTime time{};       // UTC: the wall-clock fields taken as UTC minus the place's offset
  std::optional<double> cloudCover{};
  std::optional<double> cloudCoverLow{};
  std::optional<double> cloudCoverMid{};
  std::optional<double> cloudCoverHigh{};
  std::optional<double> visibility{};  // metres
  std::optional<double> aerosolOpticalDepth{};
  std::optional<double> temperature{};
  std::optional<double> relativeHumidity{};
  std::optional<double> dewPoint{};
  std::optional<double> apparentTemperature{};
  std::optional<double> precipitation{};
  std::optional<double> rain{};
  std::optional<double> snowfall{};
  std::optional<double> windSpeed{};
  std::optional<double> windGusts{};
  std::optional<double> windDirection{};
  std::optional<double> pressureMsl{};
  std::optional<double> surfacePressure{};
  std::optional<double> wetBulbTemperature{};

  friend bool operator==(const WeatherCalendarHour&, const WeatherCalendarHour&) = default;
};

// The hours of one calendar day in the answer's order.
struct WeatherCalendarRange {
  std::vector<WeatherCalendarHour> hours{};

  friend bool operator==(const WeatherCalendarRange&, const WeatherCalendarRange&) = default;
};

// The daily record of the calendar's weather card is the daily weather
// services' record; its date is the day key it is filed under.
using WeatherCalendarDay = DailyWeatherRecord;

}  // namespace orvane::weather
