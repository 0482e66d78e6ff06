/*
 * Finds or builds the placed mesh of a marker's model and remembers it under a key made from the
 * model id, the marker and its surroundings. A null from the cache lookup leaves the work to the
 * fresh placement. Both ways put the mesh in the page's memory, so the next lookup with the same
 * key is a session hit. A mesh handed back raises one of the three counters that the log line
 * prints; a miss raises none.
 */
#include "viewfinder/scene_loading/placed_mesh_memory.h"

#include "geodata/points_of_interest/resolved_geometry_table.h"
#include "viewfinder/models/core/blob_bytes.h"
#include "viewfinder/models/core/mesh_placement.h"
#include "viewfinder/models/core/mesh_transfer_buffer.h"

namespace orvane::viewfinder {

std::string resolvedGeometryCacheLine(const ResolvedGeometryCounters& counters) {
  return "[viewfinder] resolved geometry cache: " + std::to_string(counters.sessionHits) + " session-hit, " +
         std::to_string(counters.diskHits) + " disk-hit, " + std::to_string(counters.resolvedFresh) + " resolved fresh";
}

std::shared_ptr<const PlacedMesh> resolvePlacedMeshFromCaches(PlacedMeshMemory& memory,
                                                              geodata::OsmPoiCacheStore* store,
                                                              const PlacedModelSurroundings& surroundings,
                                                              const common::OnlineModelMarker& marker,
                                                              const std::string& modelId) {
  const std::string key = modelGeometryCacheKey(modelId, marker, surroundings);
  if (const auto kept = memory.meshes.find(key); kept != memory.meshes.end()) {
    ++memory.counters.sessionHits;
    return kept->second;
  }
  // Without a store the lookup ends with the page's memory.
  if (!store) return nullptr;
  const std::optional<std::string> blob = geodata::readResolvedGeometry(*store, key);
  if (!blob) return nullptr;
  std::optional<PlacedMesh> decoded = decodeMeshTransferBuffer(blobView(*blob));
  if (!decoded) return nullptr;
  // One shared constant object serves the memory and the callers, so no holder can alter it for
  // the others.
  auto mesh = std::make_shared<const PlacedMesh>(std::move(*decoded));
  memory.meshes[key] = mesh;
  ++memory.counters.diskHits;
  return mesh;
}

std::shared_ptr<const PlacedMesh> resolvePlacedMeshFresh(PlacedMeshMemory& memory, geodata::OsmPoiCacheStore* store,
                                                         const PlacedModelSurroundings& surroundings,
                                                         const common::MeshModel& model,
                                                         const common::OnlineModelMarker& marker,
                                                         const std::string& modelId, std::optional<double> ground,
                                                         double rotationDegrees) {
  // The key needs the same three inputs as in the lookup, or the mesh kept here would not be found
  // again.
  const std::string key = modelGeometryCacheKey(modelId, marker, surroundings);
  // The height above is in millimetres; the ground counts unless the marker
  // stands on a height above sea level.
  const double base = marker.bottomHeight / 1000 + (marker.fromSeaLevel ? 0.0 : ground.value_or(0.0));
  // With a bottomHeight of 2500 and a ground of 100 the base is 102.5, or 2.5 when the marker
  // counts from sea level; an unknown ground adds 0.
  auto mesh =
      std::make_shared<const PlacedMesh>(placeMesh(model, marker.latitude, marker.longitude, base, rotationDegrees));
  // Replaces a mesh already held under the key; whoever still holds the old one keeps it alive.
  memory.meshes[key] = mesh;
  if (store) geodata::queueResolvedGeometryWrite(*store, key, encodeMeshTransferBuffer(*mesh));
  ++memory.counters.resolvedFresh;
  return mesh;
}

}  // namespace orvane::viewfinder
