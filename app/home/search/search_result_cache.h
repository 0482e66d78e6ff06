#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "home/search/core/search_cache_records.h"

namespace orvane::home {

// The non-empty result lists of (provider, query) pairs of the home search
// box, kept for 24 hours across runs so that a repeated search shows its
// places without a request. In memory once loaded, and written whole to the
// preference "search_result_cache_v5" after every store. UI loop only.
class SearchResultCache {
 public:
  using Clock = std::function<base::DateTime()>;
  static constexpr const char* kPreferenceKey = "search_result_cache_v5";

  // The process-wide cache, on the device clock.
  static SearchResultCache& instance();

  explicit SearchResultCache(Clock clock = &base::DateTime::now);

  // The fresh results under `key` (see searchCacheKey); a stale entry is
  // dropped from memory (not from the preference) and gives none.
  std::optional<std::vector<PlaceResult>> cachedSearchResults(const std::string& key);

  // Keeps `results` under `key` as of now (nothing for an empty list),
  // prunes, and writes the whole cache; a failing write is thrown.
  void storeSearchResults(std::string key, std::vector<PlaceResult> results);

  // Forgets the loaded map, so that the next call reads the preference again
  // (tests of the process-wide cache).
  void resetForTesting() { map_.reset(); }

 private:
  SearchCacheMap& loadSearchCache();

  Clock clock_;
  std::optional<SearchCacheMap> map_;
};

}  // namespace orvane::home
