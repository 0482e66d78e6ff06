/*
 * Keeps entries in the order they were stored and scans them by key. Finding an entry does not
 * renew its age.
 */
#include "aerospace/corridors/transit_windows_cache.h"

#include <algorithm>

namespace orvane::aerospace {

// The pointer leads into the vector, so use it before the next store or clear.
const std::vector<CorridorTransitWindow>* TransitWindowsCache::find(const std::string& key) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
  return it == entries_.end() ? nullptr : &it->second;
}

void TransitWindowsCache::store(const std::string& key, std::vector<CorridorTransitWindow> windows) {
  // Replacing comes before the size check: with 8 entries, storing a held key leaves 7, so no
  // other key is dropped.
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
  if (entries_.size() >= kLimit) entries_.erase(entries_.begin());
  entries_.emplace_back(key, std::move(windows));
}

TransitWindowsCache& transitWindowsCache() {
  static TransitWindowsCache cache;
  return cache;
}

}  // namespace orvane::aerospace
