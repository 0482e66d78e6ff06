#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "astronomy/sky/yallop_crescent_visibility.h"

namespace orvane::astro::sky {

// The key of a day's crescent visibility at a place in a display zone:
// "2025-3-1|21.42|39.83|Asia/Riyadh|null", the date's numbers without
// leading zeros, the coordinates with two decimals, then the zone's name and
// its fixed offset in minutes ("null" for one that is not set).
std::string crescentCacheKey(std::int64_t year, int month, int day, double latitude, double longitude,
                             const std::optional<std::string>& zoneName, std::optional<int> fixedOffsetMinutes);

// The process-wide table of crescent visibilities by crescentCacheKey, the
// absence of a crescent kept as well. Never cleared; safe to use from any thread.
class CrescentVisibilityCache {
 public:
  static CrescentVisibilityCache& instance();

  // The kept answer of the key (which may be "no crescent"), or none when the key is new.
  std::optional<std::optional<CrescentVisibility>> find(const std::string& key) const;
  void store(const std::string& key, const std::optional<CrescentVisibility>& visibility);
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::optional<CrescentVisibility>> entries_;
};

}  // namespace orvane::astro::sky
