/*
 * Fetches daily weather and shapes it into calendar cells. dailyWeatherCells asks
 * fetchDailyWeather for the span, which awaits fetchWeatherJson once per URL and merges each
 * answer as it comes. Failures travel beside the days instead of ending the fetch, so when one
 * service fails the other's records still arrive.
 */
#include "weather/daily/daily_weather_source.h"

#include "base/json_parse.h"
#include "common/net/cached_fetch.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::weather {
namespace {

// An empty preference counts as unset. One trailing slash is dropped because the request paths
// begin with their own.
std::string address(const char* key, const char* fallback) {
  std::string value = platform::Preferences::instance().getString(key).value_or("");
  if (value.empty()) value = fallback;
  if (value.ends_with('/')) value.pop_back();
  return value;
}

}  // namespace

DailyWeatherServices dailyWeatherServices() {
  return {address(kOpenMeteoForecastBaseUrlKey, kDefaultOpenMeteoForecastBaseUrl),
          address(kOpenMeteoArchiveBaseUrlKey, kDefaultOpenMeteoArchiveBaseUrl),
          address(kOpenMeteoHistoricalBaseUrlKey, kDefaultOpenMeteoHistoricalBaseUrl),
          address(kOpenMeteoAirQualityBaseUrlKey, kDefaultOpenMeteoAirQualityBaseUrl)};
}

QCoro::Task<common::SourceResult<nlohmann::json>> fetchWeatherJson(std::string url) {
  // The name has to be built before `url` is moved away below.
  std::string source = "Open-Meteo (" + platform::redactedUrl(url) + ")";
  common::CachedFetchOptions options{.maxAge = base::Duration::hours(3)};
  co_return co_await common::fetchSourceJsonMap(std::move(source), std::move(url), "weather_cal", std::move(options));
}

// The dates are taken by value because the coroutine can outlive the caller's arguments, and a
// reference could dangle across co_await.
QCoro::Task<DailyWeatherFetch> fetchDailyWeather(DailyWeatherDate start, DailyWeatherDate end,
                                                 base::DateTime reference, double latitude, double longitude) {
  const base::DateTime local = reference.toLocal();
  const DailyWeatherDate today{static_cast<int>(local.year()), local.month(), local.day()};
  DailyWeatherFetch fetch;
  // One after the other, the forecast first: its values win where both cover a day.
  for (const std::string& url :
       dailyWeatherRequestUrls(start, end, today, latitude, longitude, dailyWeatherServices())) {
    common::SourceResult<nlohmann::json> answer = co_await fetchWeatherJson(url);
    if (answer) {
      mergeDailyWeatherJson(std::move(answer).valueOrNone(), fetch.days, today);
    } else {
      fetch.failures.push_back(answer.error());
    }
  }
  co_return fetch;
}

QCoro::Task<DailyWeatherCells> dailyWeatherCells(DailyWeatherDate start, DailyWeatherDate end,
                                                 base::DateTime reference, double latitude, double longitude) {
  DailyWeatherCells cells;
  // dailyWeatherRequestUrls does not check for a reversed span, so it is stopped here.
  if (end < start) co_return cells;
  const DailyWeatherFetch fetched = co_await fetchDailyWeather(start, end, reference, latitude, longitude);
  for (const common::SourceError& failure : fetched.failures) platform::logLine("[weather_cal] " + failure.text());
  const DailyWeatherMap& weather = fetched.days;
  for (DailyWeatherDate day = start; !(end < day); day = day.plusDays(1)) {
    const auto found = weather.find(day.ymdText());
    // 16 December 2026 becomes 20261216; LL makes the sum 64-bit like the map's key. A day without
    // a record still gets its cell.
    cells[day.year * 10000LL + day.month * 100 + day.day] =
        found == weather.end() ? std::nullopt : std::optional<DailyWeatherRecord>(found->second);
  }
  co_return cells;
}

}  // namespace orvane::weather
