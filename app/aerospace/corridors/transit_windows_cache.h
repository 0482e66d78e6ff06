#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/corridors/core/corridor_transit_windows.h"

namespace orvane::aerospace {

// The transit windows computed per window key, at most kLimit keys, the
// oldest out first, so that returning to a date or to the page costs
// nothing. One for the application (transitWindowsCache); UI loop only.
class TransitWindowsCache {
 public:
  static constexpr std::size_t kLimit = 8;

  // The windows stored under the key, or null.
  const std::vector<CorridorTransitWindow>* find(const std::string& key) const;
  // Stores the windows under the key, first removing the oldest entry when
  // the cache is full.
  void store(const std::string& key, std::vector<CorridorTransitWindow> windows);
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<std::pair<std::string, std::vector<CorridorTransitWindow>>> entries_;  // oldest first
};

TransitWindowsCache& transitWindowsCache();

}  // namespace orvane::aerospace
