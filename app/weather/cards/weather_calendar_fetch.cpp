/*
 * Fetches one local day's weather in two requests, one after the other, and parses both answers
 * into a single range. The weather answer is required and its failure ends the work before the
 * air-quality request is sent, while a failed air-quality request is only logged. Failures reach
 * the caller as a SourceError value.
 */
#include "weather/cards/weather_calendar_fetch.h"

#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "weather/cards/core/weather_calendar_parse.h"
#include "weather/daily/daily_weather_source.h"

namespace orvane::weather {
namespace {

// Converts to local time first, so that the date is the one on the user's calendar and not that of
// another time zone.
DailyWeatherDate localDateOf(const base::DateTime& time) {
  const base::DateTime local = time.toLocal();
  return {static_cast<int>(local.year()), local.month(), local.day()};
}

}  // namespace

QCoro::Task<common::SourceResult<WeatherCalendarRange>> fetchWeatherCalendarDay(base::DateTime day,
                                                                                base::DateTime reference,
                                                                                double latitude, double longitude) {
  const WeatherCalendarRequests requests =
      weatherCalendarRequests(localDateOf(day), localDateOf(reference), latitude, longitude, dailyWeatherServices());
  common::SourceResult<nlohmann::json> weather = co_await fetchWeatherJson(requests.weather);
  if (!weather) co_return weather.error();
  common::SourceResult<nlohmann::json> airQuality = co_await fetchWeatherJson(requests.airQuality);
  if (!airQuality) platform::logLine("[weather_cal] " + airQuality.error().text());

  const std::string source = "Open-Meteo (" + platform::redactedUrl(requests.weather) + ")";
  // An answer can be unusable in two ways, an empty result or a parse exception. Both become a
  // badReply error with the same source text, so the caller has one kind to handle.
  try {
    std::optional<WeatherCalendarRange> range =
        parseWeatherCalendarDay(std::move(weather).valueOrNone(), std::move(airQuality).valueOrNone());
    if (!range) {
      co_return common::SourceError{common::SourceErrorKind::badReply, source, "the answer holds no hourly times"};
    }
    co_return std::move(*range);
  } catch (const WeatherCalendarParseError& error) {
    co_return common::SourceError{common::SourceErrorKind::badReply, source, error.what()};
  }
}

}  // namespace orvane::weather
