/*
 * Settles whether a solids load that has just waited may still act on the page. The page's state
 * and both generation counters are compared first, then the terrain's identity.
 */
#include "viewfinder/scene_loading/scene_load_ticket.h"

#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"

namespace orvane::viewfinder {

std::uint64_t shownTerrainId(const ViewfinderPageState& state) {
  return state.scene ? state.scene->inputs.baseMesh.elevationGrid : 0;
}

bool ticketCurrent(const ViewfinderPageState& state, const SceneLoadTicket& ticket) {
  if (!state.mounted || state.loadGeneration != ticket.sceneGeneration ||
      state.solids.solidsGeneration != ticket.solidsGeneration) {
    return false;
  }
  if (shownTerrainId(state) == ticket.terrain) return true;
  // A deferred ticket also matches the staged scene, because its terrain is not on screen until
  // the swap.
  return ticket.deferred && state.stagedScene && state.stagedScene->inputs.baseMesh.elevationGrid == ticket.terrain;
}

}  // namespace orvane::viewfinder
