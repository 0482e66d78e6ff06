#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/markers/online_model_marker.h"
#include "viewfinder/models/model_instance.h"
#include "viewfinder/scene_loading/placed_mesh_memory.h"
#include "viewfinder/scene_loading/scene_marker_pin.h"

namespace orvane::viewfinder {

// The solids of a page's scene besides the terrain (the models of markers,
// building areas, OSM buildings, pins and name labels) and the counters its
// solids loads check. A marker key is the marker's source name, ":" and id.
struct SceneSolids {
  // Raised by one at the start of every load and when one ends.
  std::int64_t solidsGeneration = 0;
  // Raised by every request; the newest owns the status messages.
  std::int64_t solidsRequestCount = 0;
  // Far-terrain fetches in flight.
  int farTerrainJobs = 0;
  // Every marker a load brought into the scene, by id.
  std::map<std::string, common::OnlineModelMarker> markerRegistry;
  // The markers whose contribution is in the scene.
  std::set<std::string> placedMarkerKeys;
  std::vector<std::shared_ptr<ModelInstance>> instances;
  std::vector<SceneMarkerPin> pins;
  bool osmPresent = false;
  // The signature (markerFieldsKey) of each listed marker, by marker key.
  std::map<std::string, std::string> signatures;
  // Raised by every change of the above that the painter draws.
  std::int64_t revision = 0;
  // The page's placed meshes, with the last load's lookups (in memory, from
  // disk, resolved afresh).
  PlacedMeshMemory placedMeshes;
};

}  // namespace orvane::viewfinder
