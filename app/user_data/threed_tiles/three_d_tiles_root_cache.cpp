/*
 * Answers requests for tileset root documents from memory or, failing that, from the upstream.
 * fetchRootDocument turns the address and headers into one cache key, looks among the kept
 * answers, then among the fetches under way, and only then calls fetchUpstream, which decides
 * whether the answer is kept. The kept answers and the running fetches are plain members without a
 * lock, so calls belong on one thread. The API key read back from a cache key lets documents be
 * found or dropped per key.
 */
#include "user_data/threed_tiles/three_d_tiles_root_cache.h"

#include <exception>
#include <vector>

#include "platform/core/async.h"
#include "user_data/threed_tiles/core/root_cache_key.h"
#include "user_data/threed_tiles/core/root_document_expiry.h"

namespace orvane::user_data {

ThreeDTilesRootCache::ThreeDTilesRootCache(std::function<Clock::time_point()> clock) : clock_(std::move(clock)) {}

void ThreeDTilesRootCache::setUsageHook(std::function<void()> hook) { usageHook_ = std::move(hook); }

// The keys are gathered first because erasing inside the loop would disturb the iteration. An
// entry whose expiry equals the current time is dropped too.
void ThreeDTilesRootCache::dropExpired() {
  const Clock::time_point now = clock_();
  std::vector<std::string> expired;
  for (const auto& [key, entry] : entries_) {
    if (entry.expiry <= now) expired.push_back(key);
  }
  for (const std::string& key : expired) entries_.erase(key);
}

QCoro::Task<RootDocumentAnswer> ThreeDTilesRootCache::fetchRootDocument(std::string url,
                                                                        std::map<std::string, std::string> headers) {
  std::string cacheKey = rootCacheKey(url, headers);
  dropExpired();
  if (const Entry* entry = entries_.get(cacheKey)) co_return RootDocumentAnswer{entry->response, true};
  // A second caller waits on the completer of the first and gets the same answer or the same
  // failure.
  if (const auto flight = inFlight_.find(cacheKey); flight != inFlight_.end()) {
    const platform::SharedCompleter<RootDocumentAnswer> shared = flight->second;
    co_return co_await shared.wait();
  }
  const platform::SharedCompleter<RootDocumentAnswer> shared;
  inFlight_.emplace(cacheKey, shared);
  // The cache lives for the process, so `this` outlives the fetch.
  std::exception_ptr failure;
  try {
    shared.complete(co_await fetchUpstream(cacheKey, std::move(url), std::move(headers)));
  } catch (...) {
    failure = std::current_exception();
  }
  // Erased before a failure is passed on, so a caller that tries again starts a new fetch instead
  // of joining the failed one.
  inFlight_.erase(cacheKey);
  if (failure) {
    shared.completeError(failure);
    std::rethrow_exception(failure);
  }
  co_return co_await shared.wait();
}

QCoro::Task<RootDocumentAnswer> ThreeDTilesRootCache::fetchUpstream(std::string cacheKey, std::string url,
                                                                    std::map<std::string, std::string> headers) {
  // Read before the request goes out; rootDocumentExpiry gets this and the time after the answer,
  // so both ends of the fetch are known to it.
  const Clock::time_point start = clock_();
  platform::HttpHeaders fields(headers.begin(), headers.end());
  platform::HttpResponse response =
      co_await platform::HttpClient().get(url, std::move(fields), std::chrono::milliseconds(kUpstreamTimeout));
  if (response.status == 200) {
    // Counted before any freshness test: every download from the API is a use of the key.
    if (usageHook_) usageHook_();
    const RootDocumentFreshness freshness{.cacheControl = response.header("cache-control"),
                                          .vary = response.header("vary"),
                                          .age = response.header("age"),
                                          .date = response.header("date")};
    const auto expiry = rootDocumentExpiry(freshness, start, clock_());
    if (expiry && isTilesetRootDocument(response.body)) {
      // Room is made before the insertion: with 4 kept, the one inserted first goes, and the map
      // holds 4 again.
      if (entries_.size() >= kMaxEntries) entries_.removeOldest();
      entries_.insert_or_assign(cacheKey, Entry{*expiry, response});
    }
  }
  co_return RootDocumentAnswer{std::move(response), false};
}

void ThreeDTilesRootCache::invalidateRootDocumentsForKey(std::string_view key) {
  if (key.empty()) return;
  std::vector<std::string> dropped;
  for (const auto& [cacheKey, entry] : entries_) {
    if (rootCacheKeyApiKey(cacheKey) == key) dropped.push_back(cacheKey);
  }
  for (const std::string& cacheKey : dropped) entries_.erase(cacheKey);
}

bool ThreeDTilesRootCache::hasFreshRootDocumentForKey(std::string_view key) {
  if (key.empty()) return false;
  dropExpired();
  for (const auto& [cacheKey, entry] : entries_) {
    if (rootCacheKeyApiKey(cacheKey) == key) return true;
  }
  return false;
}

ThreeDTilesRootCache& threeDTilesRootCache() {
  static ThreeDTilesRootCache cache;
  return cache;
}

}  // namespace orvane::user_data
