#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane::map {

// A map that iterates in insertion order: a key that is set again keeps its
// place, a new key goes to the end, and erasing closes the gap. The home
// map's markers, tile overlays and shape owners are drawn in this order, so
// a feature that re-publishes an item does not move it above the others.
// Lookups are by hash; erasing is linear in the size (the maps hold at most
// a few thousand items).
template <typename Key, typename Value>
class InsertionOrderedMap {
 public:
  using value_type = std::pair<Key, Value>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  const_iterator find(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
  }
  bool contains(const Key& key) const { return index_.contains(key); }
  std::size_t count(const Key& key) const { return index_.count(key); }
  // The value under `key`; std::out_of_range when there is none.
  const Value& at(const Key& key) const {
    const auto found = index_.find(key);
    if (found == index_.end()) throw std::out_of_range("InsertionOrderedMap::at: no such key");
    return entries_[found->second].second;
  }

  // Sets the value under `key`, keeping the key's place when it is known.
  void insert_or_assign(const Key& key, Value value) {
    if (const auto found = index_.find(key); found != index_.end()) {
      entries_[found->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }

  // Removes `key`; returns how many entries went (0 or 1).
  std::size_t erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return 0;
    const std::size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [_, slot] : index_) {
      if (slot > position) --slot;
    }
    return 1;
  }

  void clear() {
    entries_.clear();
    index_.clear();
  }

  // Equal when both hold the same keys with equal values in the same order.
  friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<Key, std::size_t> index_;
};

}  // namespace orvane::map
