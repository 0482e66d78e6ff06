/*
 * Fetches a pressure-level sounding for one place and date, and keeps a few recent answers by
 * request URL. fetchSounding serves a call from the cache, joins a request already under way, or
 * sends a new one through requestSounding, which times and logs it and leaves the status and body
 * to soundingOfAnswer. Only the request still registered for its URL may store its answer, while
 * each request completes the callers that joined it. The cache and the request list sit in one
 * static without a lock, so callers must share a thread.
 */
#include "weather/forecast/sounding_fetch.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "base/json_parse.h"
#include "common/format/date_formatters.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/core/sounding_request.h"
#include "weather/forecast/forecast_errors.h"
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

constexpr const char* kEndpoint = "sounding";

// The sounding of an answer: a 5xx status is the server's failure before
// the body is read; a quota answer (429, or a reason naming a limit or a
// quota) blocks the service for the day and comes before 400, the model not
// covering the place. There is no fallback to a saved answer.
PressureLevelSounding soundingOfAnswer(const platform::HttpResponse& response, const std::vector<int>& levels) {
  if (response.status >= 500) {
    throw FetchOutcomeError(common::FetchOutcome::server,
                            "sounding request: HTTP " + std::to_string(response.status));
  }
  // Parsed ahead of the remaining status checks, because a quota reason can come with a status
  // other than 429. An empty body stays JSON null and, with status 200, ends below as not an
  // object.
  nlohmann::json body;
  if (!response.body.empty()) {
    try {
      body = base::parseJson(response.body);
    } catch (const nlohmann::json::exception& error) {
      throw FetchOutcomeError(common::FetchOutcome::badData,
                              std::string("sounding answer: not JSON: ") + error.what());
    }
  }
  if (response.status == 429 || reasonSpeaksOfQuota(answerReason(body))) {
    // Set before the throw, so that the next request is refused by throwForecastQuotaIfBlocked
    // without being sent.
    blockForecastQuotaUntilNextUtcDay();
    throw ForecastServiceError(ForecastServiceError::Kind::quota,
                               "sounding request: the daily forecast quota is used up");
  }
  if (response.status == 400) {
    throw ForecastServiceError(ForecastServiceError::Kind::noCoverage,
                               "sounding request: the model does not cover the place");
  }
  if (response.status != 200) {
    throw FetchOutcomeError(common::FetchOutcome::server,
                            "sounding request: HTTP " + std::to_string(response.status));
  }
  if (!body.is_object() || (body.contains("error") && body["error"] == true)) {
    throw FetchOutcomeError(common::FetchOutcome::badData,
                            "sounding answer: " + (body.is_object() ? "the service answered an error: " +
                                                                          answerReason(body)
                                                                    : std::string("not a JSON object")));
  }
  try {
    return readPressureLevelSounding(body, levels);
  } catch (const SoundingReadError& error) {
    throw FetchOutcomeError(common::FetchOutcome::badData, error.what());
  }
}

// One uncached GET of a sounding, logged once under "sounding" (a refusal by
// the quota block only counted).
QCoro::Task<PressureLevelSounding> requestSounding(std::string url, std::vector<int> levels) {
  throwForecastQuotaIfBlocked();
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  std::exception_ptr failure;
  try {
    const platform::HttpResponse response =
        co_await platform::HttpClient().get(url, {}, forecastServiceSettings().pressureLevelTimeout);
    // Read inside the try, so that an answer with status 200 that cannot be read is logged as a
    // failure too.
    PressureLevelSounding sounding = soundingOfAnswer(response, levels);
    forecastRequestLog().recordForecastRequest(kEndpoint, true, elapsedMs(), "HTTP 200");
    co_return sounding;
  } catch (...) {
    failure = std::current_exception();
  }
  forecastRequestLog().recordForecastRequest(kEndpoint, false, elapsedMs(), forecastErrorLabel(failure));
  std::rethrow_exception(failure);
}

}  // namespace

QCoro::Task<PressureLevelSounding> fetchSounding(base::DateTime time, bool forceRefresh, double latitude,
                                                 double longitude) {
  // Read once, so that the URL and the pressure levels belong to the same model even if the choice
  // changes later. The time enters only as its ISO date text, so for one model and place, times
  // with the same text share an answer.
  const std::optional<std::string> model = weatherModelChoice().value();
  const std::string url =
      soundingUrl(currentForecastRequestContext(), model, common::formatIsoDate(time), latitude, longitude);
  SoundingMaps& m = maps();
  if (!forceRefresh) {
    const auto cached = findUrl(m.cache, url);
    if (cached != m.cache.end() &&
        forecastClockNow().difference(cached->second.first).inMicroseconds() < kReuseAge.inMicroseconds()) {
      // The const view makes co_return copy; a plain lvalue would be moved out of the cache.
      co_return std::as_const(cached->second.second);
    }
    const auto pending = findUrl(m.inFlight, url);
    if (pending != m.inFlight.end()) {
      platform::Completer<PressureLevelSounding> joined;
      pending->second->waiters.push_back(joined);
      co_return co_await joined;
    }
  }
  auto pending = std::make_shared<PendingSounding>();
  // An existing entry is found here only when forceRefresh is set. The older request keeps its own
  // PendingSounding and still answers its waiters, and later callers join the new one.
  if (auto existing = findUrl(m.inFlight, url); existing != m.inFlight.end()) {
    existing->second = pending;
  } else {
    m.inFlight.emplace_back(url, pending);
  }
  std::optional<PressureLevelSounding> sounding;
  std::exception_ptr error;
  try {
    sounding = co_await requestSounding(url, soundingPressureLevels(model));
  } catch (...) {
    error = std::current_exception();
  }
  // Searched again because other calls can have changed the list during the await, so an earlier
  // iterator could not be used. If A was replaced by a forced B, A finds B's entry, `current` is
  // false, and A neither erases it nor stores its own older answer.
  SoundingMaps& after = maps();
  const auto mine = findUrl(after.inFlight, url);
  const bool current = mine != after.inFlight.end() && mine->second == pending;
  if (current) after.inFlight.erase(mine);
  if (sounding && current) {
    // Removing the old answer first moves a refreshed URL to the end and frees its place: with
    // four kept, refreshing one leaves three, so no other is dropped.
    if (auto old = findUrl(after.cache, url); old != after.cache.end()) after.cache.erase(old);
    if (after.cache.size() >= kKeptAnswers) after.cache.erase(after.cache.begin());
    after.cache.emplace_back(url, std::make_pair(forecastClockNow(), *sounding));
  }
  // This request's entry is gone by now, so a resumed caller that asks again cannot join a
  // finished request.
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
