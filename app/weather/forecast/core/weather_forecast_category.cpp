/*
 * Sorts variable keys into the panel's categories by their spelling, and works out which days an
 * archive load covers and under which key. The category questions all go through keyCategory,
 * whose ordered rules give a key at most one category. For the archive, archiveRange turns a date
 * into a range of midnights, and archiveLoadKey reduces that range and a point to text that is
 * equal for nearby points.
 */
#include "weather/forecast/core/weather_forecast_category.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

bool containsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

// The single category a key belongs to besides `all`; none for no category.
std::optional<WeatherForecastCategory> keyCategory(std::string_view key) {
  std::string k(key);
  // The lambda takes unsigned char because std::tolower is undefined for negative values.
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string_view v = k;
  // Endings come before the word lists, so that a key such as rain_risk is photography and not
  // basic.
  if (v.ends_with("_risk") || v.ends_with("_score") || v.starts_with("7timer_")) {
    return WeatherForecastCategory::photography;
  }
  // Must stay ahead of the word lists, or temperature_850hPa would match "temperature" and count
  // as basic.
  if (v.ends_with("hpa")) return std::nullopt;
  if (containsAny(v, {"weather", "comfortable", "temperature", "dew_point", "humidity", "wet_bulb", "cloud_cover",
                      "precipitation", "rain", "showers", "snow", "wind", "gusts"})) {
    return WeatherForecastCategory::basic;
  }
  if (containsAny(v, {"air_quality", "visibility", "pm10", "pm2_5", "dust", "aerosol_optical_depth", "aqi"}) ||
      v.starts_with("aq_")) {
    return WeatherForecastCategory::airQuality;
  }
  if (containsAny(v, {"vapour_pressure_deficit", "uv_index", "water_vapour", "pressure", "cape", "convective",
                      "lifted_index", "evapotranspiration", "freezing_level_height", "boundary_layer_height"})) {
    return WeatherForecastCategory::advanced;
  }
  return std::nullopt;
}

DateTime midnightOf(const DateTime& t) { return DateTime::local(t.year(), t.month(), t.day()); }

// Halves away from zero, as std::lround does.
long long gridIndex(double degrees) { return std::llround(degrees * 20); }

}  // namespace

bool isVariableInCategory(std::string_view key, WeatherForecastCategory category) {
  if (category == WeatherForecastCategory::all) return true;
  // An empty optional equals no category, so keys without one show only under `all`.
  return keyCategory(key) == category;
}

bool categoryHasDailyVariable(WeatherForecastCategory category) {
  const auto& daily = forecastDailyVariables();
  return std::any_of(daily.begin(), daily.end(),
                     [&](const std::string& key) { return isVariableInCategory(key, category); });
}

bool isArchiveDate(const DateTime& date, const DateTime& now) {
  // A date exactly 6 days before `now` is not yet an archive date.
  return date.isBefore(now - Duration::days(6));
}

ArchiveRange archiveRange(const DateTime& date, const DateTime& now) {
  // Calendar days, not 24-hour steps: a daylight-saving change inside the
  // range must not shift the midnights.
  const DateTime midnight = midnightOf(date);
  // The day can fall below 1 (the 5th gives −3) or pass the month's end, so both lines rely on
  // DateTime::local carrying into the neighbouring month.
  const DateTime start = DateTime::local(midnight.year(), midnight.month(), midnight.day() - 8);
  const DateTime end = DateTime::local(midnight.year(), midnight.month(), midnight.day() + 8);
  const DateTime yesterday = DateTime::local(now.year(), now.month(), now.day() - 1);
  // With `now` on 20 June, 13 June would end on the 21st and is cut to the 19th, while 10 June
  // keeps the 18th.
  return {start, end.isAfter(yesterday) ? yesterday : end};
}

std::string dateKeyText(const DateTime& date) {
  return std::to_string(date.year()) + "-" + std::to_string(date.month()) + "-" + std::to_string(date.day());
}

std::string archiveLoadKey(const ArchiveRange& range, double latitude, double longitude) {
  // Steps of 0.05 degrees let close points share a key: latitudes 47.36 and 47.37 both give 947.
  return dateKeyText(range.start) + "|" + dateKeyText(range.end) + "|" + std::to_string(gridIndex(latitude)) + "|" +
         std::to_string(gridIndex(longitude));
}

}  // namespace orvane::weather
