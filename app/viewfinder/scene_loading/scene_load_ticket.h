#pragma once

#include <cstdint>

namespace orvane::viewfinder {

struct ViewfinderPageState;

// What a solids load captured when it started. It is current while the page
// is shown, its scene and solids generations are unchanged and its terrain
// is the load's (or, for a deferred load, the terrain waiting to be swapped
// in): every step after a wait checks it, and a stale load ends without
// touching the scene.
struct SceneLoadTicket {
  std::int64_t sceneGeneration = 0;
  std::int64_t solidsGeneration = 0;
  // The terrain's identity (TerrainMesh::elevationGrid).
  std::uint64_t terrain = 0;
  bool deferred = false;
};

bool ticketCurrent(const ViewfinderPageState& state, const SceneLoadTicket& ticket);

// The terrain identity of the scene the page shows, 0 without one.
std::uint64_t shownTerrainId(const ViewfinderPageState& state);

}  // namespace orvane::viewfinder
