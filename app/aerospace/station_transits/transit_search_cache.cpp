/*
 * Lets callers with the same key share one transit search, and runs a search in a worker under a
 * time limit. The cache is a list in insertion order: a miss adds an entry, starts its job and
 * drops the front entry when the list grows too long. Each entry holds the shared outcome that
 * callers await and a copied result that can be read without awaiting.
 */
#include "aerospace/station_transits/transit_search_cache.h"

#include <algorithm>
#include <chrono>

#include "platform/core/async.h"

namespace orvane::aerospace {

namespace {

constexpr std::size_t kKeptSearches = 4;

}  // namespace

TransitSearchCache& TransitSearchCache::instance() {
  static TransitSearchCache cache;
  return cache;
}

QCoro::Task<TransitSearchResult> TransitSearchCache::cachedSearchFuture(std::string key, Job job) {
  // A hit leaves the entry where it is, so eviction goes by age of insertion, not by last use.
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
  std::shared_ptr<Entry> entry;
  if (found != entries_.end()) {
    entry = found->second;
  } else {
    entry = std::make_shared<Entry>();
    entries_.emplace_back(key, entry);
    if (entries_.size() > kKeptSearches) entries_.erase(entries_.begin());
    // The job and the failure callback get only a weak pointer, so neither keeps an evicted or
    // cleared entry alive.
    std::weak_ptr<Entry> weak = entry;
    // The coroutine lambda captures nothing and takes its state as parameters: those are moved
    // into the coroutine frame, while captures would die with the temporary lambda at the first
    // suspension.
    entry->outcome = SharedOutcome<TransitSearchResult>::start(
        [](Job job, std::weak_ptr<Entry> weak) -> QCoro::Task<TransitSearchResult> {
          TransitSearchResult result = co_await job();
          if (const auto kept = weak.lock()) kept->result = result;
          co_return result;
        }(std::move(job), weak),
        [this, key, weak] {
          // A failed job is forgotten, but only while the key still maps to it.
          const auto entry = weak.lock();
          if (!entry || entry->result) return;
          const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
          if (it != entries_.end() && it->second == entry) entries_.erase(it);
        });
  }
  // The local shared pointer keeps the outcome alive for this waiter even if the entry is evicted
  // or cleared meanwhile.
  co_return co_await entry->outcome->wait();
}

std::optional<TransitSearchResult> TransitSearchCache::peekSearchResult(const std::string& key) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
  if (found == entries_.end()) return std::nullopt;
  // A job still running also yields none, since result is set only on success.
  return found->second->result;
}

std::vector<std::string> TransitSearchCache::keys() const {
  std::vector<std::string> list;
  for (const auto& entry : entries_) list.push_back(entry.first);
  return list;
}

void TransitSearchCache::clear() { entries_.clear(); }

void TransitSearchCache::resetForTesting() { entries_.clear(); }

QCoro::Task<TransitSearchResult> runSearchWithTimeout(TransitSearchRequest request) {
  // Read before the request is moved into the lambda below.
  const std::chrono::seconds limit(transitSearchTimeLimitSeconds(request));
  co_return co_await runSearchJobWithin(
      [request = std::move(request)](std::stop_token stop) { return runTransitSearchJob(request, stop); },
      std::chrono::duration_cast<std::chrono::milliseconds>(limit));
}

QCoro::Task<TransitSearchResult> runSearchJobWithin(StoppableSearchJob job, std::chrono::milliseconds limit) {
  // Lives in the coroutine frame across the await; the token given to the worker shares its stop
  // state.
  std::stop_source stop;
  try {
    co_return co_await platform::withTimeout(
        platform::runInBackground([job = std::move(job), token = stop.get_token()] { return job(token); }), limit);
  } catch (const platform::TimeoutError&) {
    // Nobody waits for the worker any more: it ends at its next check.
    stop.request_stop();
    throw;
  }
}

SearchDayRange searchDayRangeNow(int days) { return searchDayRangeFrom(base::DateTime::now(), days); }

std::pair<double, double> searchPlace(double latitude, double longitude,
                                      const std::function<std::pair<double, double>()>& stationPlanningPlace) {
  // An empty function falls through to the given coordinates.
  if (stationPlanningPlace) return stationPlanningPlace();
  return {latitude, longitude};
}

}  // namespace orvane::aerospace
