#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/markers/online_model_marker.h"
#include "common/models/core/mesh_model.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "viewfinder/models/core/placed_mesh.h"
#include "viewfinder/models/placed_model_keys.h"

namespace orvane::viewfinder {

// How one scene-solids load found its placed meshes: in the page's memory,
// in the store's "resolved_geometry" table, or resolved afresh.
struct ResolvedGeometryCounters {
  int sessionHits = 0;
  int diskHits = 0;
  int resolvedFresh = 0;

  friend bool operator==(const ResolvedGeometryCounters&, const ResolvedGeometryCounters&) = default;
};

// The page's placed meshes by geometry key (modelGeometryCacheKey), kept for
// the page's life, with the counters that each solids load resets.
struct PlacedMeshMemory {
  std::unordered_map<std::string, std::shared_ptr<const PlacedMesh>> meshes;
  ResolvedGeometryCounters counters;
};

// "[viewfinder] resolved geometry cache: <n> session-hit, <n> disk-hit, <n>
// resolved fresh", the line a solids load logs at its end.
std::string resolvedGeometryCacheLine(const ResolvedGeometryCounters& counters);

// The marker's placed mesh from the caches: the page's memory first (one
// session hit), then, with a store, its resolved-geometry row decoded (kept
// in the memory, one disk hit); none when neither has it (a row that does not
// decode counts as none). `surroundings` gives the elevation grid, the ground
// under the camera and the elevation source of the key. UI thread.
std::shared_ptr<const PlacedMesh> resolvePlacedMeshFromCaches(PlacedMeshMemory& memory,
                                                              geodata::OsmPoiCacheStore* store,
                                                              const PlacedModelSurroundings& surroundings,
                                                              const common::OnlineModelMarker& marker,
                                                              const std::string& modelId);

// The marker's mesh placed afresh (placeMesh at the marker, turned by
// `rotationDegrees`, its base at the marker's height above plus `ground`
// unless it stands on a height above sea level), kept in the memory under
// its geometry key and, with a store, queued for the store's
// resolved-geometry table; one fresh resolution. UI thread.
std::shared_ptr<const PlacedMesh> resolvePlacedMeshFresh(PlacedMeshMemory& memory, geodata::OsmPoiCacheStore* store,
                                                         const PlacedModelSurroundings& surroundings,
                                                         const common::MeshModel& mesh,
                                                         const common::OnlineModelMarker& marker,
                                                         const std::string& modelId, std::optional<double> ground,
                                                         double rotationDegrees);

}  // namespace orvane::viewfinder
