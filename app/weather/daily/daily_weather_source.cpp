#include "weather/daily/daily_weather_source.h"

#include "base/json_parse.h"
#include "common/net/cached_fetch.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::weather {
namespace {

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
          address(kOpenMeteoHistoricalBaseUrlKey, kDefaultOpenMeteoHistoricalBaseUrl)};
}

QCoro::Task<std::optional<nlohmann::json>> fetchWeatherJson(std::string url) {
  common::CachedFetchOptions options{.maxAge = base::Duration::hours(3)};
  common::CachedTextResult fetched = co_await common::fetchCachedText(url, "weather_cal", std::move(options));
  if (!fetched.body || fetched.body->empty()) co_return std::nullopt;
  try {
    nlohmann::json json = base::parseJson(*fetched.body);
    if (!json.is_object()) {
      platform::logLine("[weather_cal] " + url + ": the answer is no JSON map");
      co_return std::nullopt;
    }
    co_return json;
  } catch (const nlohmann::json::exception& error) {
    platform::logLine("[weather_cal] " + url + ": the answer does not read: " + error.what());
    co_return std::nullopt;
  }
}

QCoro::Task<DailyWeatherMap> fetchDailyWeather(DailyWeatherDate start, DailyWeatherDate end, base::DateTime reference,
                                               double latitude, double longitude) {
  const base::DateTime local = reference.toLocal();
  const DailyWeatherDate today{static_cast<int>(local.year()), local.month(), local.day()};
  DailyWeatherMap map;
  // One after the other, the forecast first: its values win where both cover a day.
  for (const std::string& url :
       dailyWeatherRequestUrls(start, end, today, latitude, longitude, dailyWeatherServices())) {
    const std::optional<nlohmann::json> answer = co_await fetchWeatherJson(url);
    mergeDailyWeatherJson(answer, map, today);
  }
  co_return map;
}

QCoro::Task<DailyWeatherCells> dailyWeatherCells(DailyWeatherDate start, DailyWeatherDate end,
                                                 base::DateTime reference, double latitude, double longitude) {
  DailyWeatherCells cells;
  if (end < start) co_return cells;
  const DailyWeatherMap weather = co_await fetchDailyWeather(start, end, reference, latitude, longitude);
  for (DailyWeatherDate day = start; !(end < day); day = day.plusDays(1)) {
    const auto found = weather.find(day.ymdText());
    cells[day.year * 10000LL + day.month * 100 + day.day] =
        found == weather.end() ? std::nullopt : std::optional<DailyWeatherRecord>(found->second);
  }
  co_return cells;
}

}  // namespace orvane::weather
