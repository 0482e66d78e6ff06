#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "viewfinder/sky/core/gfs_grid.h"

namespace orvane::viewfinder {

// The sky weather models kept by key, at most 16: storing a key moves it to
// the newest place, and the oldest keys beyond the limit are dropped.
class SkyWeatherCache {
 public:
  static constexpr std::size_t kCapacity = 16;

  void store(const std::string& key, std::shared_ptr<const GfsGrid> model);
  // The model of `key`, or null.
  std::shared_ptr<const GfsGrid> find(const std::string& key) const;
  std::size_t size() const { return models_.size(); }

 private:
  std::deque<std::string> order_;  // oldest first
  std::map<std::string, std::shared_ptr<const GfsGrid>> models_;
};

}  // namespace orvane::viewfinder
