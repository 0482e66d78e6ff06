/*
 * Chooses the service for a calendar day, builds the two request URLs and turns the two JSON
 * answers into a list of hours. The weather answer leads: its time list sets how many rows there
 * are, and its other series are read by the same index. Aerosols come from the second answer and
 * are joined by the time text instead. Missing values become none, while a series shorter than the
 * times stops the parse with an exception.
 */
#include "weather/cards/core/weather_calendar_parse.h"

#include <cmath>
#include <map>
#include <vector>

#include "base/number_text.h"

namespace orvane::weather {
namespace {

// The names here must match those the parser looks up: a series that was not requested is absent
// from the answer and reads as none for every hour, without an error.
constexpr const char* kHourlyFields =
    "weather_code,cloud_cover,cloud_cover_low,cloud_cover_mid,cloud_cover_high,visibility,temperature_2m,"
    "relative_humidity_2m,dew_point_2m,apparent_temperature,precipitation,rain,snowfall,wind_speed_10m,"
    "wind_gusts_10m,wind_direction_10m,pressure_msl,surface_pressure,wet_bulb_temperature_2m";

using Column = std::vector<std::optional<double>>;

std::optional<double> numberOf(const nlohmann::json& value) {
  // The check comes first because the JSON library throws when a null is read as a double, and one
  // gap would then end the whole parse.
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

// The series under `name` with every entry that is no number none; all none
// when there is no such list.
Column columnOf(const nlohmann::json& hourly, const char* name, std::size_t count) {
  const auto series = hourly.find(name);
  if (series == hourly.end() || !series->is_array()) return Column(count);
  Column column;
  // The column keeps the length of the series, not that of the times; this is how `at` can tell
  // that one is too short.
  column.reserve(series->size());
  for (const auto& value : *series) column.push_back(numberOf(value));
  return column;
}

std::optional<double> at(const Column& column, const char* name, std::size_t index) {
  // Entries beyond the time list are never asked for, so a longer series passes. The name serves
  // only the message.
  if (index >= column.size()) {
    throw WeatherCalendarParseError(std::string("the hourly series \"") + name + "\" has " +
                                    std::to_string(column.size()) + " entries, fewer than the times");
  }
  return column[index];
}

// "time" text -> aerosol optical depth, empty without the air-quality series.
std::map<std::string, std::optional<double>> aerosolsByTime(const std::optional<nlohmann::json>& airQuality) {
  std::map<std::string, std::optional<double>> aerosols;
  if (!airQuality || !airQuality->is_object()) return aerosols;
  const auto hourly = airQuality->find("hourly");
  if (hourly == airQuality->end() || !hourly->is_object()) return aerosols;
  const auto times = hourly->find("time");
  const auto depths = hourly->find("aerosol_optical_depth");
  if (times == hourly->end() || !times->is_array() || depths == hourly->end() || !depths->is_array()) {
    return aerosols;
  }
  for (std::size_t i = 0; i < times->size(); ++i) {
    if (!(*times)[i].is_string()) continue;
    // A time without a matching depth is stored as none, and a repeated time keeps its last depth.
    aerosols[(*times)[i].get<std::string>()] = i < depths->size() ? numberOf((*depths)[i]) : std::nullopt;
  }
  return aerosols;
}

}  // namespace

WeatherCalendarSource weatherCalendarSource(const DailyWeatherDate& day, const DailyWeatherDate& reference) {
  // Both bounds still belong to the forecast: seen from 2024-03-01 it covers 2024-01-16 to
  // 2024-03-16, and 2024-01-15 goes to the historical forecast. The year matters only outside this
  // window, so 2021-12-20 seen from 2022-01-10 is still a forecast day.
  if (day < reference.plusDays(-45) || day > reference.plusDays(15)) {
    return day.year < 2022 ? WeatherCalendarSource::reanalysis : WeatherCalendarSource::historicalForecast;
  }
  return WeatherCalendarSource::forecast;
}

WeatherCalendarRequests weatherCalendarRequests(const DailyWeatherDate& day, const DailyWeatherDate& reference,
                                                double latitude, double longitude,
                                                const DailyWeatherServices& services) {
  std::string endpoint;
  switch (weatherCalendarSource(day, reference)) {
    case WeatherCalendarSource::forecast:
      endpoint = services.forecastBase + "/v1/forecast";
      break;
    case WeatherCalendarSource::historicalForecast:
      endpoint = services.historicalForecastBase + "/v1/forecast";
      break;
    case WeatherCalendarSource::reanalysis:
      endpoint = services.archiveBase + "/v1/archive";
      break;
  }
  // Place and span are shared by both URLs. Asking for the same day in the same zone lets the time
  // texts of the two answers match, which the aerosol join relies on.
  const std::string place =
      "latitude=" + base::fixedTextTiesAway(latitude, 3) + "&longitude=" + base::fixedTextTiesAway(longitude, 3);
  const std::string span = "&start_date=" + day.ymdText() + "&end_date=" + day.ymdText() + "&timezone=auto";
  return {endpoint + "?" + place + "&hourly=" + kHourlyFields + span,
          services.airQualityBase + "/v1/air-quality?" + place + "&hourly=aerosol_optical_depth" + span};
}

std::optional<WeatherCalendarRange> parseWeatherCalendarDay(const std::optional<nlohmann::json>& weather,
                                                            const std::optional<nlohmann::json>& airQuality) {
  if (!weather || !weather->is_object()) return std::nullopt;
  const auto hourly = weather->find("hourly");
  if (hourly == weather->end() || !hourly->is_object()) return std::nullopt;
  const auto times = hourly->find("time");
  if (times == hourly->end() || !times->is_array()) return std::nullopt;

  // Stays 0 when the answer gives no usable offset; the wall-clock times are then taken as UTC.
  std::int64_t offsetSeconds = 0;
  if (const auto offset = weather->find("utc_offset_seconds"); offset != weather->end() && offset->is_number()) {
    const double value = offset->get<double>();
    // Beyond a day either way no place's offset lies; such a number is noise.
    if (std::isfinite(value) && std::abs(value) <= 86400) offsetSeconds = static_cast<std::int64_t>(value);
  }

  // Taken from the raw time list, unreadable entries included, so that the index of a time is also
  // the index of its values.
  const std::size_t count = times->size();
  const Column cloud = columnOf(*hourly, "cloud_cover", count);
  const Column cloudLow = columnOf(*hourly, "cloud_cover_low", count);
  const Column cloudMid = columnOf(*hourly, "cloud_cover_mid", count);
  const Column cloudHigh = columnOf(*hourly, "cloud_cover_high", count);
  const Column visibility = columnOf(*hourly, "visibility", count);
  const Column temperature = columnOf(*hourly, "temperature_2m", count);
  const Column humidity = columnOf(*hourly, "relative_humidity_2m", count);
  const Column dewPoint = columnOf(*hourly, "dew_point_2m", count);
  const Column apparent = columnOf(*hourly, "apparent_temperature", count);
  const Column precipitation = columnOf(*hourly, "precipitation", count);
  const Column rain = columnOf(*hourly, "rain", count);
  const Column snowfall = columnOf(*hourly, "snowfall", count);
  const Column windSpeed = columnOf(*hourly, "wind_speed_10m", count);
  const Column windGusts = columnOf(*hourly, "wind_gusts_10m", count);
  const Column windDirection = columnOf(*hourly, "wind_direction_10m", count);
  const Column pressureMsl = columnOf(*hourly, "pressure_msl", count);
  const Column surfacePressure = columnOf(*hourly, "surface_pressure", count);
  const Column wetBulb = columnOf(*hourly, "wet_bulb_temperature_2m", count);
  const auto aerosols = aerosolsByTime(airQuality);

  WeatherCalendarRange range;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& text = (*times)[i];
    // A skipped time leaves the index alone, so later hours keep their own values. Its row is not
    // read at all, so a series too short only at skipped times does not throw.
    if (!text.is_string()) continue;
    const std::string timeText = text.get<std::string>();
    const std::optional<base::DateTime> local = base::DateTime::tryParse(timeText);
    if (!local) continue;
    WeatherCalendarHour hour;
    hour.localTime = *local;
    // The fields are labelled UTC and then moved by the offset: 08:00 with an offset of 28800
    // seconds becomes 00:00 UTC. Building from the fields keeps the device's own zone out of the
    // result.
    hour.time = base::DateTime::utc(local->year(), local->month(), local->day(), local->hour(), local->minute(),
                                    local->second(), local->millisecond(), local->microsecond())
                    .add(base::Duration::seconds(-offsetSeconds));
    hour.cloudCover = at(cloud, "cloud_cover", i);
    hour.cloudCoverLow = at(cloudLow, "cloud_cover_low", i);
    hour.cloudCoverMid = at(cloudMid, "cloud_cover_mid", i);
    hour.cloudCoverHigh = at(cloudHigh, "cloud_cover_high", i);
    hour.visibility = at(visibility, "visibility", i);
    // Matched by the exact text, so the air-quality list may be shorter or in another order; an
    // hour without a match keeps none.
    if (const auto found = aerosols.find(timeText); found != aerosols.end()) hour.aerosolOpticalDepth = found->second;
    hour.temperature = at(temperature, "temperature_2m", i);
    hour.relativeHumidity = at(humidity, "relative_humidity_2m", i);
    hour.dewPoint = at(dewPoint, "dew_point_2m", i);
    hour.apparentTemperature = at(apparent, "apparent_temperature", i);
    hour.precipitation = at(precipitation, "precipitation", i);
    hour.rain = at(rain, "rain", i);
    hour.snowfall = at(snowfall, "snowfall", i);
    hour.windSpeed = at(windSpeed, "wind_speed_10m", i);
    hour.windGusts = at(windGusts, "wind_gusts_10m", i);
    hour.windDirection = at(windDirection, "wind_direction_10m", i);
    hour.pressureMsl = at(pressureMsl, "pressure_msl", i);
    hour.surfacePressure = at(surfacePressure, "surface_pressure", i);
    hour.wetBulbTemperature = at(wetBulb, "wet_bulb_temperature_2m", i);
    range.hours.push_back(std::move(hour));
  }
  // An empty time list, or one with no readable time, gives a range without hours, which differs
  // from the none returned for an unusable answer.
  return range;
}

}  // namespace orvane::weather
