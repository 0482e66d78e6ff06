/*
 * Keeps models in a map and their keys in a queue; lookups leave the queue alone, so eviction
 * follows the last store, not the last use.
 */
#include "viewfinder/sky/core/sky_weather_cache.h"

#include <algorithm>
#include <utility>

namespace orvane::viewfinder {

void SkyWeatherCache::store(const std::string& key, std::shared_ptr<const GfsGrid> model) {
  // A key listed twice would evict its re-stored model too early.
  if (const auto stored = std::find(order_.begin(), order_.end(), key); stored != order_.end()) order_.erase(stored);
  order_.push_back(key);
  models_[key] = std::move(model);
  while (order_.size() > kCapacity) {
    models_.erase(order_.front());
    order_.pop_front();
  }
}

std::shared_ptr<const GfsGrid> SkyWeatherCache::find(const std::string& key) const {
  const auto model = models_.find(key);
  return model == models_.end() ? nullptr : model->second;
}

}  // namespace orvane::viewfinder
