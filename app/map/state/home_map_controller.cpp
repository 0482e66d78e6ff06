/*
 * Creates the process-wide home-map model on first use and hands out its parts by reference; the
 * free functions all go through instance().
 */
#include "map/state/home_map_controller.h"

#include "map/state/home_map_model_changes.h"

namespace orvane::map {

HomeMapController& HomeMapController::instance() {
  static HomeMapController controller;
  return controller;
}

HomeMapCamera& homeMapCamera() { return HomeMapController::instance().camera(); }
HomeMapItems& homeMapItems() { return HomeMapController::instance().items(); }
HomeMapDragState& homeMapDrag() { return HomeMapController::instance().drag(); }
HomeMapObstructions& homeMapObstructions() { return HomeMapController::instance().obstructions(); }
platform::Listenable& homeMapModelChanges() { return HomeMapController::instance(); }

// Empties the parts in place instead of replacing them, so references handed out earlier stay
// valid.
void HomeMapController::resetForTesting() {
  items_.resetForTesting();
  obstructions_.resetForTesting();
  camera_.resetForTesting();
  drag_.resetForTesting();
}

}  // namespace orvane::map
