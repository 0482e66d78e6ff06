#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace orvane::home {

// A bounded map that drops the entry used longest ago: a lookup that finds a
// key makes it the most recent.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LeastRecentlyUsedMap {
 public:
  explicit LeastRecentlyUsedMap(std::size_t capacity) : capacity_(capacity) {}

  std::size_t size() const { return index_.size(); }
  std::size_t capacity() const { return capacity_; }
  bool contains(const Key& key) const { return index_.count(key) != 0; }

  // The value under the key, made the most recent; null when absent.
  const Value* find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.end(), entries_, it->second);
    return &it->second->second;
  }

  // Stores the value as the most recent one; when the map is full, the entry
  // used longest ago goes first.
  void insert(const Key& key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      it->second->second = std::move(value);
      entries_.splice(entries_.end(), entries_, it->second);
      return;
    }
    if (index_.size() >= capacity_ && !entries_.empty()) {
      index_.erase(entries_.front().first);
      entries_.pop_front();
    }
    entries_.emplace_back(key, std::move(value));
    index_.emplace(key, std::prev(entries_.end()));
  }

  void clear() {
    index_.clear();
    entries_.clear();
  }

 private:
  std::size_t capacity_;
  std::list<std::pair<Key, Value>> entries_;
  std::unordered_map<Key, typename std::list<std::pair<Key, Value>>::iterator, Hash> index_;
};

}  // namespace orvane::home
