#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/models/core/mesh_model.h"
#include "common/state/model_mesh_cache.h"

namespace orvane::viewfinder {

// The viewfinder page's parsed model meshes by mesh key, or a key held
// without a mesh for a model known to give none: 32 MiB, 400 entries, least
// recently used evicted (common::ModelMeshCache).
using PageModelMeshCache = common::ModelMeshCache<common::MeshModel>;

// The estimated bytes of a cache entry: twice the key's length + 256, and for
// a mesh 32 per coordinate value, 80 per face and each message's length
// (twice, in UTF-16 units) + 64. The tree's meshes carry no texture values.
std::int64_t modelMeshCacheEntryBytes(const std::string& key, const common::MeshModel* mesh);

// Holds the key's mesh (null for a known failure) at its estimated size;
// whether it is held (an entry above the whole budget is not).
bool cacheModelMesh(PageModelMeshCache& cache, const std::string& key, std::shared_ptr<const common::MeshModel> mesh);

}  // namespace orvane::viewfinder
