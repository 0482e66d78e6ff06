/*
 * Holds meshes under a byte budget, with a hash map for lookup and a list of keys for age. Storing
 * a mesh keeps map, list and running total in step, then evicts from the front of the list.
 * Looking a mesh up does not renew its age.
 */
#include "common/models/core/mesh_cache.h"

namespace orvane::common::inline models {

std::size_t estimatedMeshBytes(const MeshModel* mesh) {
  std::size_t bytes = 256;
  if (!mesh) return bytes;
  bytes += 8 * mesh->vertices.size();
  for (const auto& face : mesh->faces) bytes += face.size() >= 3 ? 80 * (face.size() - 2) : 0;
  return bytes;
}

std::optional<CachedMesh> MeshCache::find(const std::string& key) const {
  const auto entry = entries_.find(key);
  if (entry == entries_.end()) return std::nullopt;
  return entry->second.mesh;
}

void MeshCache::cacheMeshModel(const std::string& key, CachedMesh mesh) {
  if (const auto old = entries_.find(key); old != entries_.end()) {
    total_ -= old->second.bytes;
    // The list node goes first, because its position is stored in the entry erased next.
    order_.erase(old->second.position);
    entries_.erase(old);
  }
  const std::size_t bytes = estimatedMeshBytes(mesh.get());
  order_.push_back(key);
  entries_[key] = {std::move(mesh), bytes, std::prev(order_.end())};
  total_ += bytes;
  // A mesh that alone passes the budget is evicted too, after all older ones, which leaves the
  // cache empty.
  while (total_ > budget_ && !order_.empty()) {
    const auto oldest = entries_.find(order_.front());
    total_ -= oldest->second.bytes;
    entries_.erase(oldest);
    order_.pop_front();
  }
}

std::string modelThumbnailKey(const std::string& modelId, int pixels, std::uint32_t argb) {
  return modelId + "|" + std::to_string(pixels) + "|" + std::to_string(argb);
}

}  // namespace orvane::common::models
