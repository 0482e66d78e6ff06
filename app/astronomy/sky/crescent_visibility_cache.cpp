/*
 * Remembers computed crescent visibilities under a text key, with one mutex taken for each access
 * to the shared map.
 */
#include "astronomy/sky/crescent_visibility_cache.h"

#include <cstdio>

namespace orvane::astro::sky {

namespace {

// Rounding lets nearby places share an entry: 21.4225 and 21.4190 both give 21.42.
std::string twoDecimals(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

std::string crescentCacheKey(std::int64_t year, int month, int day, double latitude, double longitude,
                             const std::optional<std::string>& zoneName, std::optional<int> fixedOffsetMinutes) {
  return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + "|" + twoDecimals(latitude) +
         "|" + twoDecimals(longitude) + "|" + zoneName.value_or("null") + "|" +
         (fixedOffsetMinutes ? std::to_string(*fixedOffsetMinutes) : std::string("null"));
}

CrescentVisibilityCache& CrescentVisibilityCache::instance() {
  // Built on first use; C++ guarantees a single construction even when threads race to get here.
  static CrescentVisibilityCache cache;
  return cache;
}

std::optional<std::optional<CrescentVisibility>> CrescentVisibilityCache::find(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  // The outer optional is filled even if the kept one is empty, so a stored "no crescent" differs
  // from a missing key. The copy is made before the lock is released.
  return found->second;
}

void CrescentVisibilityCache::store(const std::string& key, const std::optional<CrescentVisibility>& visibility) {
  const std::lock_guard lock(mutex_);
  entries_.insert_or_assign(key, visibility);
}

std::size_t CrescentVisibilityCache::size() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace orvane::astro::sky
