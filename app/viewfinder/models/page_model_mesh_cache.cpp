/*
 * Estimates what a parsed mesh, or a key held without one, costs in memory and stores it in the
 * page's cache at that size.
 */
#include "viewfinder/models/page_model_mesh_cache.h"

namespace orvane::viewfinder {

std::int64_t modelMeshCacheEntryBytes(const std::string& key, const common::MeshModel* mesh) {
  if (!mesh) return common::modelMeshEntryBytes(key, std::nullopt);
  std::int64_t textBytes = 0;
  for (const std::string& message : mesh->messages) textBytes = common::meshTextListBytes(textBytes, message);
  return common::modelMeshEntryBytes(
      key, common::MeshSizeCounts{
               .coordinates = mesh->vertices.size(), .faces = mesh->faces.size(), .textBytes = textBytes});
}

bool cacheModelMesh(PageModelMeshCache& cache, const std::string& key, std::shared_ptr<const common::MeshModel> mesh) {
  // The size is taken before the move below, which leaves the pointer null and would make every
  // mesh count as a known failure.
  const std::int64_t bytes = modelMeshCacheEntryBytes(key, mesh.get());
  return cache.lruStore(key, std::move(mesh), bytes);
}

}  // namespace orvane::viewfinder
