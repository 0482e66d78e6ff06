#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "home/search/core/place_result.h"

namespace orvane::home {

// One cached result list of a (provider, query) pair.
struct SearchCacheEntry {
  base::DateTime storedAt{};
  std::vector<PlaceResult> results{};  // never empty, in the provider's order
};

// The cache content: keys in insertion order (a key that is stored again
// keeps its place).
class SearchCacheMap {
 public:
  static constexpr std::int64_t kFreshForMicros = 86'400'000'000;  // 24 h, both ends included
  static constexpr std::size_t kMaxEntries = 200;

  const SearchCacheEntry* find(std::string_view key) const;
  void put(std::string key, SearchCacheEntry entry);
  void remove(std::string_view key);
  // Drops entries older than 24 hours, then the oldest beyond 200.
  void prune(const base::DateTime& now);

  const std::vector<std::pair<std::string, SearchCacheEntry>>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, SearchCacheEntry>> entries_;
};

// Whether the entry is at most 24 hours old at `now`.
bool isFreshSearchEntry(const SearchCacheEntry& entry, const base::DateTime& now);

// The key under which the search box caches a provider's answer to a query:
// "pill", U+0001, the provider id, U+0001, the query trimmed and lower-cased.
std::string searchCacheKey(std::string_view providerId, std::string_view query);

// Reads the stored form ("search_result_cache_v5": an object of keys, each
// {"t": milliseconds, "r": [results]}). Values of the wrong shape are
// skipped; an unreadable text or a type error ends the reading, keeping what
// was read before it. Never throws.
SearchCacheMap decodeSearchCache(std::string_view text);

// The stored form of the map, members in map order.
std::string encodeSearchCache(const SearchCacheMap& map);

}  // namespace orvane::home
