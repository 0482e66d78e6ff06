/*
 * Keeps the images in a list ordered by use, with a map of list iterators for lookup and separate
 * maps for bounds and arrival times. Reading an image moves it to the back, and inserting evicts
 * from the front.
 */
#include "planning/comets_meteors/constellation_art_cache.h"

namespace orvane::planning {

std::optional<QImage> ConstellationArtCache::image(const std::string& key) {
  const auto found = byKey_.find(key);
  if (found == byKey_.end()) return std::nullopt;
  // Splicing relinks the node without copying it, so the iterator stored in byKey_ stays valid.
  images_.splice(images_.end(), images_, found->second);
  return found->second->second;
}

std::optional<QRectF> ConstellationArtCache::contentBounds(const std::string& key) const {
  const auto found = bounds_.find(key);
  if (found == bounds_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::int64_t> ConstellationArtCache::arrivedAtMs(const std::string& key) const {
  const auto found = arrivals_.find(key);
  if (found == arrivals_.end()) return std::nullopt;
  return found->second;
}

void ConstellationArtCache::insert(const std::string& key, QImage image, std::optional<QRectF> bounds,
                                   std::int64_t arrivedAtMs) {
  // A replaced image goes first, so it does not count towards the capacity and evict another.
  if (const auto found = byKey_.find(key); found != byKey_.end()) {
    images_.erase(found->second);
    byKey_.erase(found);
  }
  // At capacity 8 with 8 images one is evicted, leaving room for the new one. The empty check ends
  // the loop when the capacity is 0 or less.
  while (static_cast<int>(images_.size()) >= capacity_ && !images_.empty()) {
    // A copy, because pop_front destroys the string that the three erasures need.
    const std::string oldest = images_.front().first;
    images_.pop_front();
    byKey_.erase(oldest);
    bounds_.erase(oldest);
    arrivals_.erase(oldest);
  }
  images_.emplace_back(key, std::move(image));
  arrivals_[key] = arrivedAtMs;
  byKey_[key] = std::prev(images_.end());
  if (bounds) {
    bounds_[key] = *bounds;
  } else {
    // Clears bounds left by an earlier image under the same key.
    bounds_.erase(key);
  }
}

}  // namespace orvane::planning
