#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "weather/cards/core/weather_calendar_range.h"
#include "weather/daily/core/daily_weather_record.h"

namespace orvane::weather {

// Which service answers the hourly weather of a calendar day.
enum class WeatherCalendarSource {
  forecast,            // the ordinary forecast: from 45 days before to 15 days after the reference day
  historicalForecast,  // the archive of past forecasts, for other days from 2022 on
  reanalysis,          // the reanalysis archive, for other days before 2022
};

// The source of `day` seen from `reference` (both local calendar dates).
WeatherCalendarSource weatherCalendarSource(const DailyWeatherDate& day, const DailyWeatherDate& reference);

// The two requests of one day: the hourly weather, then its aerosols.
struct WeatherCalendarRequests {
  std::string weather{};
  std::string airQuality{};
};

// The request URLs of `day` at the place (coordinates with 3 decimals), the
// day being both the start and the end date, in the place's own time zone.
// Base URLs without a trailing slash.
WeatherCalendarRequests weatherCalendarRequests(const DailyWeatherDate& day, const DailyWeatherDate& reference,
                                                double latitude, double longitude,
                                                const DailyWeatherServices& services);

// An answer whose hourly series do not line up with its times.
class WeatherCalendarParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The hours of a day from the hourly answer and the air-quality answer
// (either may be none). None when the weather answer is none, has no
// "hourly" map or no "time" list. A time that does not read is skipped; a
// series that is no list is all none; a missing air-quality answer leaves
// the aerosols none. Throws WeatherCalendarParseError for a series shorter
// than the time list.
std::optional<WeatherCalendarRange> parseWeatherCalendarDay(const std::optional<nlohmann::json>& weather,
                                                            const std::optional<nlohmann::json>& airQuality);

}  // namespace orvane::weather
