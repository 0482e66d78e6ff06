#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/models/core/mesh_model.h"

namespace orvane::common::inline models {

// A cached mesh, or none for a model known to have no geometry.
using CachedMesh = std::shared_ptr<const MeshModel>;

// The estimated memory of a cache entry: 8 bytes per vertex number, 80 per
// triangle (polygons counted as fans) and 256 for the entry itself.
std::size_t estimatedMeshBytes(const MeshModel* mesh);

// Meshes by model key in insertion order, the oldest evicted while the total
// estimate passes the budget. An entry may hold none. One thread.
class MeshCache {
 public:
  static constexpr std::size_t kBudgetBytes = 0x200000;

  explicit MeshCache(std::size_t budgetBytes = kBudgetBytes) : budget_(budgetBytes) {}

  // None when the key has no entry; an entry holding none gives an empty
  // pointer inside.
  std::optional<CachedMesh> find(const std::string& key) const;
  bool contains(const std::string& key) const { return entries_.contains(key); }

  // Stores (or replaces, as the newest) the key's mesh, then evicts.
  void cacheMeshModel(const std::string& key, CachedMesh mesh);

  std::size_t totalBytes() const { return total_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    CachedMesh mesh;
    std::size_t bytes = 0;
    std::list<std::string>::iterator position;
  };
  std::size_t budget_;
  std::size_t total_ = 0;
  std::list<std::string> order_;
  std::unordered_map<std::string, Entry> entries_;
};

// "<model id>|<pixels>|<ARGB as a decimal number>".
std::string modelThumbnailKey(const std::string& modelId, int pixels, std::uint32_t argb);

}  // namespace orvane::common::models
