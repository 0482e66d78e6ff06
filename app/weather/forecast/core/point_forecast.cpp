/*
 * Links forecast hours to their neighbours by raw pointers into the vector that holds them, and
 * reads values out of hours and days. The pointers hold only while that vector keeps its storage,
 * so linking comes after the list is finished. Copied hours arrive without links, so a copied list
 * is linked afresh to its own elements when its source was linked.
 */
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {
namespace {

// Judges the whole list by its first link. A list of one hour counts as unlinked, which loses
// nothing, since both its links are null anyway.
bool isLinked(const std::vector<ForecastHour>& hours) {
  return hours.size() >= 2 && hours.front().next.get() == &hours[1];
}

}  // namespace

void linkForecastHours(std::vector<ForecastHour>& hours) {
  for (std::size_t i = 0; i < hours.size(); ++i) {
    hours[i].previous.hour_ = i > 0 ? &hours[i - 1] : nullptr;
    hours[i].next.hour_ = i + 1 < hours.size() ? &hours[i + 1] : nullptr;
  }
}

ForecastHours::ForecastHours(const ForecastHours& other) : std::vector<ForecastHour>(other) {
  if (isLinked(other)) link();
}

ForecastHours& ForecastHours::operator=(const ForecastHours& other) {
  if (this == &other) return *this;
  std::vector<ForecastHour>::operator=(other);
  if (isLinked(other)) link();
  return *this;
}

std::optional<ModelCloud> forecastHourValue(const ForecastHour& hour, std::string_view modelId) {
  const auto it = hour.modelClouds.find(std::string(modelId));
  if (it == hour.modelClouds.end()) return std::nullopt;
  return it->second;
}

std::optional<double> forecastHourNumber(const ForecastHour& hour, std::string_view modelId) {
  const std::optional<ModelCloud> cloud = forecastHourValue(hour, modelId);
  if (!cloud) return std::nullopt;
  return cloud->total;
}

std::optional<double> dayValue(const ForecastDayWind& day, std::string_view key) { return day.values.value(key); }

ForecastHour dayAsForecastHour(const ForecastDayWind& day) {
  ForecastHour hour;
  hour.localTime = day.date;
  hour.time = base::DateTime::local(day.date.year(), day.date.month(), day.date.day());
  hour.weatherCode = day.weatherCode;
  hour.windSpeed = dayValue(day, "wind_speed_10m_max");
  hour.windGusts = dayValue(day, "wind_gusts_10m_max");
  hour.windDirection = dayValue(day, "wind_direction_10m_dominant");
  // The values keep their daily keys, so a cell reading variables must ask for a key such as
  // "wind_gusts_10m_max".
  hour.variables = day.values;
  hour.sunAltitude = day.sunAltitudeAtNoon;
  hour.moonAltitude = 0;
  hour.moonIllumination = day.moonIlluminationAtNoon;
  return hour;
}

}  // namespace orvane::weather
