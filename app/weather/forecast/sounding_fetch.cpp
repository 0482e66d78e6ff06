#include "weather/forecast/sounding_fetch.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "common/format/date_formatters.h"
#include "platform/core/completer.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/core/sounding_request.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

namespace {

constexpr base::Duration kReuseAge = base::Duration::minutes(30);
constexpr std::size_t kKeptAnswers = 4;

struct PendingSounding {
  std::vector<platform::Completer<PressureLevelSounding>> waiters;
};

struct SoundingMaps {
  // In the order they were stored; the first goes when a fifth comes.
  std::vector<std::pair<std::string, std::pair<base::DateTime, PressureLevelSounding>>> cache;
  std::vector<std::pair<std::string, std::shared_ptr<PendingSounding>>> inFlight;
};

SoundingMaps& maps() {
  static SoundingMaps m;
  return m;
}

template <typename Entries>
auto findUrl(Entries& entries, const std::string& url) {
  return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == url; });
}

}  // namespace

QCoro::Task<PressureLevelSounding> fetchSounding(base::DateTime time, bool forceRefresh, double latitude,
                                                 double longitude) {
  const std::optional<std::string> model = weatherModelChoice().value();
  const std::string url =
      soundingUrl(currentForecastRequestContext(), model, common::formatIsoDate(time), latitude, longitude);
  SoundingMaps& m = maps();
  if (!forceRefresh) {
    const auto cached = findUrl(m.cache, url);
    if (cached != m.cache.end() &&
        forecastClockNow().difference(cached->second.first).inMicroseconds() < kReuseAge.inMicroseconds()) {
      co_return cached->second.second;
    }
    const auto pending = findUrl(m.inFlight, url);
    if (pending != m.inFlight.end()) {
      platform::Completer<PressureLevelSounding> joined;
      pending->second->waiters.push_back(joined);
      co_return co_await joined;
    }
  }
  if (isForecastQuotaBlocked()) {
    forecastRequestLog().countQuotaBlockedRequest();
    throw ForecastServiceError(ForecastServiceError::Kind::quota,
                               "sounding requests are paused until the daily quota resets");
  }
  auto pending = std::make_shared<PendingSounding>();
  if (auto existing = findUrl(m.inFlight, url); existing != m.inFlight.end()) {
    existing->second = pending;
  } else {
    m.inFlight.emplace_back(url, pending);
  }
  std::optional<PressureLevelSounding> sounding;
  std::exception_ptr error;
  try {
    const ForecastJsonResult answer = co_await getForecastJson(url, "sounding");
    sounding = readPressureLevelSounding(answer.body, soundingPressureLevels(model));
  } catch (...) {
    error = std::current_exception();
  }
  SoundingMaps& after = maps();
  const auto mine = findUrl(after.inFlight, url);
  const bool current = mine != after.inFlight.end() && mine->second == pending;
  if (current) after.inFlight.erase(mine);
  if (sounding && current) {
    if (auto old = findUrl(after.cache, url); old != after.cache.end()) after.cache.erase(old);
    if (after.cache.size() >= kKeptAnswers) after.cache.erase(after.cache.begin());
    after.cache.emplace_back(url, std::make_pair(forecastClockNow(), *sounding));
  }
  for (const auto& waiter : pending->waiters) {
    if (error) {
      waiter.completeError(error);
    } else {
      waiter.complete(*sounding);
    }
  }
  if (error) std::rethrow_exception(error);
  co_return std::move(*sounding);
}

void resetSoundingCacheForTesting() { maps() = SoundingMaps{}; }

}  // namespace orvane::weather
