#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::weather {

// A local calendar date of the daily weather services.
struct DailyWeatherDate {
  int year = 1970;
  int month = 1;
  int day = 1;

  // Days since 1970-01-01.
  long long dayNumber() const;
  DailyWeatherDate plusDays(long long days) const;
  static DailyWeatherDate ofDayNumber(long long days);
  // "2026-12-16", the form of the services' "time" entries.
  std::string ymdText() const;

  friend bool operator==(const DailyWeatherDate&, const DailyWeatherDate&) = default;
  friend auto operator<=>(const DailyWeatherDate&, const DailyWeatherDate&) = default;
};

// One calendar day's weather from the Open-Meteo daily series; units are the
// services' defaults (percent, millimetres, degrees Celsius).
struct DailyWeatherRecord {
  bool isForecast = false;  // the reference day or later
  std::optional<int> weatherCode{};          // WMO code, "weather_code"
  std::optional<double> cloudCoverMean{};    // "cloud_cover_mean"
  std::optional<double> precipitationSum{};  // "precipitation_sum"
  std::optional<double> temperatureMax{};    // "temperature_2m_max"
  std::optional<double> temperatureMin{};    // "temperature_2m_min"

  friend bool operator==(const DailyWeatherRecord&, const DailyWeatherRecord&) = default;
};

// Date text ("2026-12-16") -> the day's record.
using DailyWeatherMap = std::map<std::string, DailyWeatherRecord>;

// Whether a "year-month-day" text names `today` or a later date; false for
// any other text.
bool isTodayOrLater(std::string_view dateText, const DailyWeatherDate& today);

// Merges one service answer ({"daily": {"time": [...], "<series>": [...]}})
// into `map`. A day already there keeps its record unless that record has
// neither a weather code nor a cloud cover and the new one has one of them.
// An answer without a "daily" map holding a "time" list changes nothing.
void mergeDailyWeatherJson(const std::optional<nlohmann::json>& answer, DailyWeatherMap& map,
                           const DailyWeatherDate& today);

// The requests that cover the days from `start` to `end` seen from `today`:
// the forecast service when the span meets today − 92 .. today + 15 days,
// then the archive (start before 2022) or historical-forecast service for
// days before today − 45 days. Base URLs without a trailing slash; the
// air-quality service serves the aerosols of the calendar's hourly weather.
struct DailyWeatherServices {
  std::string forecastBase{};
  std::string archiveBase{};
  std::string historicalForecastBase{};
  std::string airQualityBase{};
};
std::vector<std::string> dailyWeatherRequestUrls(const DailyWeatherDate& start, const DailyWeatherDate& end,
                                                 const DailyWeatherDate& today, double latitude, double longitude,
                                                 const DailyWeatherServices& services);

}  // namespace orvane::weather
