/*
 * Keeps search results in a map that mirrors one preference string. The first lookup or store
 * decodes that string, and later calls work on the loaded map. A store updates the map, prunes it
 * and writes it back whole before returning.
 */
#include "home/search/search_result_cache.h"

#include <stdexcept>
#include <utility>

#include "platform/core/preferences.h"

namespace orvane::home {

SearchResultCache& SearchResultCache::instance() {
  static SearchResultCache cache;
  return cache;
}

SearchResultCache::SearchResultCache(Clock clock) : clock_(std::move(clock)) {}

SearchCacheMap& SearchResultCache::loadSearchCache() {
  if (!map_) map_ = decodeSearchCache(platform::Preferences::instance().getString(kPreferenceKey).value_or(""));
  return *map_;
}

std::optional<std::vector<PlaceResult>> SearchResultCache::cachedSearchResults(const std::string& key) {
  SearchCacheMap& map = loadSearchCache();
  const SearchCacheEntry* entry = map.find(key);
  if (entry == nullptr) return std::nullopt;
  if (!isFreshSearchEntry(*entry, clock_())) {
    map.remove(key);
    return std::nullopt;
  }
  return entry->results;
}

void SearchResultCache::storeSearchResults(std::string key, std::vector<PlaceResult> results) {
  // Providers report an error as an empty list, so keeping one would hide the places for later
  // searches.
  if (results.empty()) return;
  SearchCacheMap& map = loadSearchCache();
  // One clock reading serves both the new entry's stamp and the pruning.
  const base::DateTime now = clock_();
  map.put(std::move(key), SearchCacheEntry{.storedAt = now, .results = std::move(results)});
  map.prune(now);
  platform::Preferences& preferences = platform::Preferences::instance();
  preferences.setString(kPreferenceKey, encodeSearchCache(map));
  // Waits for the write, so that a failure reaches the caller.
  preferences.flush();
  // The map already holds the new results here, so after a throw they still answer lookups in this
  // run.
  if (const auto problem = preferences.problem(); problem && problem->kind == platform::PreferencesProblemKind::unwritable) {
    throw std::runtime_error("search results not saved: " + problem->detail);
  }
}

}  // namespace orvane::home
