/*
 * Ends the active tool when the map overlay it draws on is switched off, going through the shared
 * slots rather than the page.
 */
#include "planning/ephemeris/ephemeris_map_overlay.h"

#include "planning/ephemeris/ephemeris_slots.h"

namespace orvane::planning {

void closeToolForMapOverlay(EphemerisMapOverlay overlay) {
  EphemerisSlots& shared = EphemerisSlots::instance();
  const std::optional<EmbedKind> active = shared.activeEmbedKind.value();
  if (!active) return;
  const bool belongs = overlay == EphemerisMapOverlay::rockets
                           ? *active == EmbedKind::rocketLaunches
                           : *active == EmbedKind::stationPasses || *active == EmbedKind::stationTransits;
  if (!belongs) return;
  // Runs while the tool is still marked active, so its owner can clean up first.
  shared.runHeaderClose();
  shared.activeEmbedKind.setValue(std::nullopt);
}

}  // namespace orvane::planning
