#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane::base {

// A map that iterates in insertion order: a key that is set again keeps its
// place, a new key goes to the end, and erasing closes the gap. Reads never
// change the order, so removeOldest drops the entry inserted longest ago (a
// bounded cache). The home map's markers, tile overlays and shape owners are
// drawn in this order, so a feature that re-publishes an item does not move it
// above the others. Lookups are by hash; erasing is linear in the size (the
// maps hold at most a few thousand items). With a transparent Hash and Equal
// (TextHash, std::equal_to<>) text keys are looked up without a copy.
template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
class InsertionOrderedMap {
 public:
  using value_type = std::pair<Key, Value>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  template <typename K = Key>
  const_iterator find(const K& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
  }
  template <typename K = Key>
  bool contains(const K& key) const {
    return index_.find(key) != index_.end();
  }
  template <typename K = Key>
  std::size_t count(const K& key) const {
    return contains(key) ? 1 : 0;
  }
  // The value under `key`; std::out_of_range when there is none.
  template <typename K = Key>
  const Value& at(const K& key) const {
    if (const Value* value = get(key)) return *value;
    throw std::out_of_range("InsertionOrderedMap::at: no such key");
  }
  // The value under `key`, or null.
  template <typename K = Key>
  Value* get(const K& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  template <typename K = Key>
  const Value* get(const K& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }

  // Sets the value under `key`, keeping the key's place when it is known.
  template <typename K = Key>
  Value& insert_or_assign(const K& key, Value value) {
    if (Value* existing = get(key)) return *existing = std::move(value);
    index_.emplace(Key(key), entries_.size());
    entries_.emplace_back(Key(key), std::move(value));
    return entries_.back().second;
  }
  // The value under `key`, appending a default one when there is none.
  template <typename K = Key>
  Value& getOrInsert(const K& key) {
    if (Value* existing = get(key)) return *existing;
    return insert_or_assign(key, Value{});
  }

  // Removes `key`; returns how many entries went (0 or 1).
  template <typename K = Key>
  std::size_t erase(const K& key) {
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
  // Removes the entry inserted longest ago; nothing when empty.
  void removeOldest() {
    if (!entries_.empty()) erase(entries_.front().first);
  }

  void clear() {
    entries_.clear();
    index_.clear();
  }

  // Equal when both hold the same keys with equal values in the same order.
  friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<Key, std::size_t, Hash, Equal> index_;
};

// A hash of text keys that also takes views, for maps looked up by std::string_view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace orvane::base
