#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::common::inline l10n {

// A map from text keys that iterates in the order the keys were first put.
// Replacing the value of a key keeps its place. Lookups are logarithmic;
// erasing is linear (edits are rare, lookups run on every message read).
template <typename V>
class InsertionOrderedMap {
 public:
  using Item = std::pair<std::string, V>;

  // The value under `key`, or null.
  V* find(std::string_view key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &items_[found->second].second;
  }
  const V* find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &items_[found->second].second;
  }

  // The value under `key`, appending a default one when there is none.
  V& getOrInsert(std::string_view key) {
    if (V* existing = find(key)) return *existing;
    index_.emplace(std::string(key), items_.size());
    items_.emplace_back(std::string(key), V{});
    return items_.back().second;
  }

  // Puts `value` under `key`: in place when the key exists, else at the end.
  void put(std::string_view key, V value) { getOrInsert(key) = std::move(value); }

  // Removes `key`; false when it was not there.
  bool erase(std::string_view key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const std::size_t position = found->second;
    index_.erase(found);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& entry : index_) {
      if (entry.second > position) --entry.second;
    }
    return true;
  }

  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  void clear() {
    items_.clear();
    index_.clear();
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Item> items_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace orvane::common::l10n
