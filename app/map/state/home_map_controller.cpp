#include "map/state/home_map_controller.h"

namespace orvane::map {

HomeMapController& HomeMapController::instance() {
  static HomeMapController controller;
  return controller;
}

void HomeMapController::resetForTesting() {
  items_.resetForTesting();
  obstructions_.resetForTesting();
  camera_.resetForTesting();
  drag_.resetForTesting();
}

}  // namespace orvane::map
