#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane::common::inline state {

// Running total plus the estimated bytes of one text of a mesh's text list:
// 2 per character (UTF-16 code unit) + 64.
std::int64_t meshTextListBytes(std::int64_t runningTotal, std::string_view text);

// The parts of a mesh that its size estimate counts.
struct MeshSizeCounts {
  std::size_t coordinates = 0;      // elements of the coordinate list (three per vertex)
  std::size_t faces = 0;            // elements of the face list
  std::size_t numericElements = 0;  // elements of the numeric buffer
  std::int64_t textBytes = 0;       // meshTextListBytes summed over the texts from 0
};

// The estimated bytes of one cache entry: 2 per key character + 256, and for a
// mesh 32 per coordinate, 80 per face, 4 per numeric element and its text bytes.
std::int64_t modelMeshEntryBytes(std::string_view key, const std::optional<MeshSizeCounts>& mesh);

// Parsed model meshes by cache key, bounded by an estimate of their memory
// (32 MiB) and by their number (400), evicting the least recently used. A key
// may be held without a mesh (a model that gave none). `Mesh` is the
// viewfinder's parsed mesh type; entries are shared, never copied. Used on the
// UI loop.
template <typename Mesh>
class ModelMeshCache {
 public:
  static constexpr std::int64_t kByteBudget = 33554432;
  static constexpr std::size_t kEntryLimit = 400;

  // The key's mesh, made the most recently used; null when the key is not
  // held or held without a mesh (such a key is moved too).
  std::shared_ptr<const Mesh> lruGet(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.end(), entries_, found->second);
    return found->second->mesh;
  }
  std::shared_ptr<const Mesh> operator[](const std::string& key) { return lruGet(key); }

  // Drops the key and its size; nothing when it is not held.
  void lruRemove(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    total_ -= found->second->bytes;
    entries_.erase(found->second);
    index_.erase(found);
  }

  // Holds (key, mesh or null) as the most recent entry with its estimated size
  // (modelMeshEntryBytes), first dropping the key and then the least recently
  // used entries until the size fits the budget and fewer than 400 remain.
  // An entry larger than the whole budget is not held; answers whether it is.
  bool lruStore(const std::string& key, std::shared_ptr<const Mesh> mesh, std::int64_t estimatedBytes) {
    lruRemove(key);
    if (estimatedBytes > kByteBudget) return false;
    while (!entries_.empty() && (total_ + estimatedBytes > kByteBudget || entries_.size() >= kEntryLimit)) {
      lruRemove(entries_.front().key);
    }
    entries_.push_back({key, std::move(mesh), estimatedBytes});
    index_[key] = std::prev(entries_.end());
    total_ += estimatedBytes;
    return true;
  }

  bool contains(const std::string& key) const { return index_.contains(key); }
  std::size_t size() const { return entries_.size(); }
  // The sum of the held entries' estimated sizes.
  std::int64_t totalBytes() const { return total_; }
  // The held keys, least recently used first.
  std::vector<std::string> keysByRecentUse() const {
    std::vector<std::string> keys;
    for (const auto& entry : entries_) keys.push_back(entry.key);
    return keys;
  }

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<const Mesh> mesh;
    std::int64_t bytes;
  };
  std::list<Entry> entries_;  // least recently used first
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
  std::int64_t total_ = 0;
};

}  // namespace orvane::common::state
