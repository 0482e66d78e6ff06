/*
 * Fetches cloud or humidity profiles for a set of points and shares the answers through a
 * process-wide cache keyed by request URL. fetchCloudProfiles builds the URL, then serves a recent
 * stored answer, waits on a request already out, or sends its own through requestCloudProfile.
 * That coroutine turns the HTTP outcome into parsed profiles or an exception. The sender then
 * stores a successful result and hands it, or the error, to the waiters. The cache can be replaced
 * during a suspension, so it is looked up again after the wait.
 */
#include "weather/forecast/cloud_profile_service.h"

#include <chrono>
#include <exception>
#include <utility>

#include "base/json_parse.h"
#include "common/net/fetch_outcome.h"
#include "platform/core/http_client.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/forecast_errors.h"
#include "weather/forecast/forecast_json_fetch.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {

namespace {

std::unique_ptr<ProfileRequestCache>& cacheSlot() {
  static std::unique_ptr<ProfileRequestCache> cache;
  return cache;
}

constexpr const char* kEndpoint = "profile";

// One GET of a profile request within the pressure-level time limit, logged
// under "profile" (a refusal by the quota block only counted). An error
// object decides before the status: a reason naming a limit or a quota
// blocks the service for the day. A body that is no JSON fails before
// anything is logged. There is no saved copy to fall back on.
QCoro::Task<PressureProfileSet> requestCloudProfile(std::string url, std::size_t pointCount,
                                                    std::vector<int> levels, std::string variable) {
  throwForecastQuotaIfBlocked();
  // The steady clock keeps the logged duration right when the system time is changed during the
  // request.
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  platform::HttpResponse response;
  try {
    response = co_await platform::HttpClient().get(url, {}, forecastServiceSettings().pressureLevelTimeout);
  } catch (...) {
    forecastRequestLog().recordForecastRequest(kEndpoint, false, elapsedMs(),
                                               forecastErrorLabel(std::current_exception()));
    throw;
  }
  // Taken once the answer is in: the log of record may have been replaced
  // while the request was out.
  ForecastRequestLog& log = forecastRequestLog();
  nlohmann::json body;
  // An empty body stays JSON null and goes on to the status check, so an empty 503 is reported as
  // "HTTP 503" rather than as unreadable JSON.
  if (!response.body.empty()) {
    try {
      body = base::parseJson(response.body);
    } catch (const nlohmann::json::exception& error) {
      // This comes before the status check: an HTML page sent with status 502 ends as badData, and
      // the status survives in the message.
      throw FetchOutcomeError(common::FetchOutcome::badData,
                              "profile answer (HTTP " + std::to_string(response.status) + "): not JSON: " +
                                  error.what());
    }
  }
  // The contains test also keeps operator[] from inserting a null "error" into the body.
  if (body.is_object() && body.contains("error") && body["error"] == true) {
    const std::string reason = answerReason(body);
    if (!reasonSpeaksOfQuota(reason)) {
      log.recordForecastRequest(kEndpoint, false, elapsedMs(), "error: " + reason);
      throw FetchOutcomeError(common::FetchOutcome::badData, "profile request: the service answered an error: " +
                                                                 reason);
    }
    // Set before the throw, so that following requests are stopped by throwForecastQuotaIfBlocked.
    blockForecastQuotaUntilNextUtcDay();
    log.recordForecastRequest(kEndpoint, false, elapsedMs(), "quota limit");
    throw ForecastServiceError(ForecastServiceError::Kind::quota,
                               "profile request: the daily forecast quota is used up");
  }
  if (response.status != 200) {
    log.recordForecastRequest(kEndpoint, false, elapsedMs(), "HTTP " + std::to_string(response.status));
    throw FetchOutcomeError(common::FetchOutcome::server, "profile request: HTTP " + std::to_string(response.status));
  }
  log.recordForecastRequest(kEndpoint, true, elapsedMs(), "HTTP 200 · " + std::to_string(pointCount) + " pts");
  try {
    co_return parseCloudProfileAnswer(body, levels, variable);
  } catch (const ForecastAnswerError& error) {
    throw FetchOutcomeError(common::FetchOutcome::badData, error.what());
  }
}

}  // namespace

// The reference is valid until the next reset, so a coroutine must not keep using it across a
// co_await.
ProfileRequestCache& profileRequestCache() {
  if (!cacheSlot()) cacheSlot() = std::make_unique<ProfileRequestCache>();
  return *cacheSlot();
}

void resetProfileRequestCacheForTesting() { cacheSlot().reset(); }

QCoro::Task<PressureProfileSet> fetchCloudProfiles(std::vector<std::pair<double, double>> points, bool force,
                                                   std::optional<std::string> model, CloudProfileWindow window) {
  ForecastRequestContext context = currentForecastRequestContext();
  // Filled in before the URL is built, so that the cache key and the pressure levels requested
  // below follow the same model.
  if (!model) model = context.selectedModel;
  const std::string url = cloudProfileUrl(context, points, model, window);
  ProfileRequestCache& cache = profileRequestCache();
  if (!force) {
    const auto stored = cache.answers.find(url);
    // The comparison is strict: an answer stored at 12:00:00 is still served at 12:29:59 and
    // fetched anew at 12:30:00.
    if (stored != cache.answers.end() &&
        forecastClockNow().microsecondsSinceEpoch() - stored->second.fetchedAt.microsecondsSinceEpoch() <
            kProfileReuseAge.inMicroseconds()) {
      // Const access keeps the profiles from being moved out of the cache entry.
      co_return std::as_const(stored->second.profiles);
    }
    const auto inFlight = cache.pending.find(url);
    if (inFlight != cache.pending.end()) {
      platform::Completer<PressureProfileSet> joined;
      inFlight->second->waiters.push_back(joined);
      co_return co_await joined;
    }
  }

  // Shared ownership keeps the waiter list alive in this coroutine even if a reset destroys the
  // map entry.
  auto pending = std::make_shared<PendingProfileAnswer>();
  if (!force) cache.pending[url] = pending;
  std::optional<PressureProfileSet> profiles;
  std::exception_ptr error;
  // The failure is held back instead of leaving at once, because the pending entry must be removed
  // and the waiters answered first.
  try {
    profiles = co_await requestCloudProfile(url, points.size(), profilePressureLevels(model, window.humidity),
                                            profileVariable(window.humidity));
  } catch (...) {
    error = std::current_exception();
  }
  // The cache may have been reset meanwhile; look it up again.
  ProfileRequestCache& after = profileRequestCache();
  // The pointer comparison matters after a reset or for a forced request: the entry under this URL
  // may then belong to another request, which must stay joinable.
  if (const auto it = after.pending.find(url); it != after.pending.end() && it->second == pending) {
    after.pending.erase(it);
  }
  if (profiles) after.answers[url] = StoredProfileAnswer{*profiles, forecastClockNow()};
  // The entry is out of the map by now, so no new waiter can be added to the list during this
  // loop.
  for (const auto& waiter : pending->waiters) {
    if (error) {
      waiter.completeError(error);
    } else {
      waiter.complete(*profiles);
    }
  }
  if (error) std::rethrow_exception(error);
  co_return std::move(*profiles);
}

}  // namespace orvane::weather
