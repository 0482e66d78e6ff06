/*
 * Loads the run times of weather models through a cache and lets callers that ask at the same time
 * share one request. loadModelRun tries the cache, then a running request, and only then fetches;
 * afterwards it stores the result, removes the request and completes the waiters. Both maps are
 * keyed by metadata id and have no lock, so everything must stay on one thread.
 */
#include "weather/forecast/model_run_loader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {
namespace {

struct CachedRun {
  base::DateTime fetchedAt;
  // None here records a failed fetch, unlike a missing cache entry, which means nothing was kept.
  std::optional<ModelRunInfo> info;
};

// The caller that starts the request is not among the waiters; it returns its own result.
struct PendingRun {
  std::vector<platform::Completer<std::optional<ModelRunInfo>>> waiters;
};

// Keyed by the metadata id.
std::map<std::string, CachedRun>& runCache() {
  static std::map<std::string, CachedRun> cache;
  return cache;
}

std::map<std::string, std::shared_ptr<PendingRun>>& runRequests() {
  static std::map<std::string, std::shared_ptr<PendingRun>> requests;
  return requests;
}

// The pointer leads into the cache, so use it before any wait, during which the entry could be
// replaced or cleared. An entry exactly five minutes old is already stale.
const CachedRun* freshEntry(const std::string& metadataId) {
  const auto it = runCache().find(metadataId);
  if (it == runCache().end()) return nullptr;
  const base::Duration age = forecastClockNow().difference(it->second.fetchedAt);
  return age < kModelRunCacheAge ? &it->second : nullptr;
}

QCoro::Task<std::optional<ModelRunInfo>> fetchModelRun(std::string url) {
  try {
    const platform::HttpResponse response = co_await platform::HttpClient().get(url, {}, kModelRunTimeout);
    // Another status gives none without a log line.
    if (response.status != 200) co_return std::nullopt;
    co_return parseModelRunMeta(response.body);
  } catch (const ModelRunMetaError& error) {
    platform::logLine(std::string("[weather] model run times: ") + error.what());
  } catch (const std::exception& error) {
    // No connection or a time-out: the line stays away until the next try.
    platform::logLine(std::string("[weather] model run times unavailable: ") + error.what());
  }
  co_return std::nullopt;
}

}  // namespace

std::optional<ModelRunInfo> cachedModelRunInfo(const ModelMetadataSource& source) {
  const CachedRun* entry = freshEntry(source.metadataId);
  return entry ? entry->info : std::nullopt;
}

QCoro::Task<std::optional<ModelRunInfo>> loadModelRun(ModelMetadataSource source) {
  if (const CachedRun* entry = freshEntry(source.metadataId)) co_return std::as_const(entry->info);
  if (const auto running = runRequests().find(source.metadataId); running != runRequests().end()) {
    platform::Completer<std::optional<ModelRunInfo>> joined;
    running->second->waiters.push_back(joined);
    co_return co_await joined;
  }
  auto pending = std::make_shared<PendingRun>();
  // Registered before the first wait; otherwise a second caller arriving meanwhile would send its
  // own request.
  runRequests()[source.metadataId] = pending;
  const std::string url = modelRunMetaUrl(source, currentForecastRequestContext());
  std::optional<ModelRunInfo> info = co_await fetchModelRun(url);
  // Stored before the waiters resume, so one that asks again finds the cache filled. The age
  // counts from the end of the request.
  runCache()[source.metadataId] = CachedRun{forecastClockNow(), info};
  // A reset during the request leaves another entry, or none, in its place.
  if (const auto it = runRequests().find(source.metadataId); it != runRequests().end() && it->second == pending) {
    runRequests().erase(it);
  }
  // The local pointer keeps the waiters reachable even after the map entry is gone, so a reset
  // does not leave them hanging.
  for (const auto& waiter : pending->waiters) waiter.complete(info);
  co_return info;
}

void resetModelRunsForTesting() {
  runCache().clear();
  runRequests().clear();
}

}  // namespace orvane::weather
