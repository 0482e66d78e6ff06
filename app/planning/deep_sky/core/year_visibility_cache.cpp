/*
 * Keeps results in a bounded list searched by key; a miss gives null.
 */
#include "planning/deep_sky/core/year_visibility_cache.h"

#include <algorithm>

namespace orvane::planning {

YearVisibilityPtr YearVisibilityCache::find(const std::string& key) const {
  const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
  return entry == entries_.end() ? nullptr : entry->second;
}

void YearVisibilityCache::store(const std::string& key, YearVisibilityPtr result) {
  entries_.remove_if([&](const auto& e) { return e.first == key; });
  // The entry goes in before trimming, so with a capacity of 0 even the new one is dropped.
  entries_.emplace_back(key, std::move(result));
  while (entries_.size() > capacity_) entries_.pop_front();
}

}  // namespace orvane::planning
