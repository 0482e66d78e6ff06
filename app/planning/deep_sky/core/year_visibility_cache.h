#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "planning/deep_sky/core/night_target_year.h"

namespace orvane::planning {

using YearVisibilityPtr = std::shared_ptr<const NightTargetYear>;

// The most recently stored year-visibility results by request key, oldest
// dropped first. Reading does not reorder; storing a key again makes it the newest.
class YearVisibilityCache {
 public:
  explicit YearVisibilityCache(std::size_t capacity = 12) : capacity_(capacity) {}

  YearVisibilityPtr find(const std::string& key) const;
  void store(const std::string& key, YearVisibilityPtr result);
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  std::size_t capacity_;
  std::list<std::pair<std::string, YearVisibilityPtr>> entries_;  // oldest first
};

}  // namespace orvane::planning
