/*
 * Holds the one shared set of slots and runs the two stored actions, closing the header and going
 * back from a tide tool. Both actions are copied before the call, because an action may clear or
 * replace its own slot while it runs.
 */
#include "planning/ephemeris/ephemeris_slots.h"

#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"

namespace orvane::planning {

EphemerisSlots& EphemerisSlots::instance() {
  static EphemerisSlots shared;
  return shared;
}

void EphemerisSlots::runHeaderClose() {
  // A copy: the action may clear the slot.
  const std::function<void()> close = headerClose;
  if (close) close();
}

bool EphemerisSlots::handleTideToolBack() {
  const std::optional<EmbedKind> active = activeEmbedKind.value();
  // All three must hold: a tool is open, it is a tide tool, and a page has left its action.
  // Otherwise false lets the caller handle the back step itself.
  if (!active || !isTideTool(*active) || !tideToolBack) return false;
  const std::function<void()> back = tideToolBack;
  back();
  return true;
}

void EphemerisSlots::resetForTesting() {
  headerShown.setValue(false);
  headerTitle.setValue(std::nullopt);
  ephemerisHeaderAccessory.setValue(nullptr);
  headerClose = nullptr;
  headerCloseOwner = nullptr;
  activeEmbedKind.setValue(std::nullopt);
  tabIndex.setValue(0);
  reopenEphemerisTool = nullptr;
  reopenEphemerisToolOwner = nullptr;
  // This flag lives in another singleton, so replacing the slots alone would not reset it.
  planning::EclipseOverlayInputs::instance().ephemerisEclipseSectionOpen.setValue(false);
  hostRoutes.clear();
  pageAlive = false;
  viewHooks = {};
  embedCardRequest.setValue(std::nullopt);
  toolExpansion.setValue(1);
  trackEmbedId.setValue(std::nullopt);
  panoramaPanelBuilder.setValue(nullptr);
  panoramaToolbarBuilder.setValue(nullptr);
  leavePanorama = nullptr;
  leavePanoramaScheduled = false;
  requestedRestKeys.clear();
  tideToolBack = nullptr;
  tideToolBackOwner = nullptr;
  tideToolReturn = nullptr;
}

}  // namespace orvane::planning
