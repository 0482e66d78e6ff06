/*
 * Gives out one shared set of preview slots, created on the first call.
 */
#include "planning/sequencer/shoot_preview_slots.h"

namespace orvane::planning {

ShootPreviewSlots& shootPreviewSlots() {
  static ShootPreviewSlots previews;
  return previews;
}

}  // namespace orvane::planning
