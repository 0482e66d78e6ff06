#include "weather/forecast/cloud_profile_service.h"

#include <exception>

#include "common/net/fetch_outcome.h"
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

// The profiles of one request, and whether they come from the card cache
// after a failure.
QCoro::Task<std::pair<PressureProfileSet, bool>> requestCloudProfiles(std::string url, std::vector<int> levels) {
  throwForecastQuotaIfBlocked();
  const ForecastJsonResult answer = co_await getForecastJson(url, "profile", true);
  try {
    co_return std::pair{parseCloudProfileAnswer(answer.body, levels), answer.fromCache};
  } catch (const ForecastAnswerError& error) {
    throw FetchOutcomeError(common::FetchOutcome::badData, error.what());
  }
}

}  // namespace

ProfileRequestCache& profileRequestCache() {
  if (!cacheSlot()) cacheSlot() = std::make_unique<ProfileRequestCache>();
  return *cacheSlot();
}

void resetProfileRequestCacheForTesting() { cacheSlot().reset(); }

QCoro::Task<PressureProfileSet> fetchCloudProfiles(std::vector<std::pair<double, double>> points, bool force,
                                                   std::optional<std::string> model) {
  ForecastRequestContext context = currentForecastRequestContext();
  if (!model) model = context.selectedModel;
  const std::string url = cloudProfileUrl(context, points, model);
  ProfileRequestCache& cache = profileRequestCache();
  if (!force) {
    const auto stored = cache.answers.find(url);
    if (stored != cache.answers.end() &&
        forecastClockNow().microsecondsSinceEpoch() - stored->second.fetchedAt.microsecondsSinceEpoch() <
            kProfileReuseAge.inMicroseconds()) {
      co_return stored->second.profiles;
    }
    const auto inFlight = cache.pending.find(url);
    if (inFlight != cache.pending.end()) {
      platform::Completer<PressureProfileSet> joined;
      inFlight->second->waiters.push_back(joined);
      co_return co_await joined;
    }
  }

  auto pending = std::make_shared<PendingProfileAnswer>();
  if (!force) cache.pending[url] = pending;
  std::optional<PressureProfileSet> profiles;
  bool fromCache = false;
  std::exception_ptr error;
  try {
    auto answer = co_await requestCloudProfiles(url, profilePressureLevels(model));
    profiles = std::move(answer.first);
    fromCache = answer.second;
  } catch (...) {
    error = std::current_exception();
  }
  // The cache may have been reset meanwhile; look it up again.
  ProfileRequestCache& after = profileRequestCache();
  if (const auto it = after.pending.find(url); it != after.pending.end() && it->second == pending) {
    after.pending.erase(it);
  }
  // A saved copy standing in for a failed request is no fresh answer.
  if (profiles && !fromCache) after.answers[url] = StoredProfileAnswer{*profiles, forecastClockNow()};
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
