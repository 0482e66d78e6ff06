/*
 * Wraps the ephemeris page's clean-up hook so that cleaning up the eclipse tool sets the eclipse
 * selection flag to false.
 */
#include "root/startup/install_planning_eclipse_catalogue.h"

#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/ephemeris/ports.h"

namespace orvane::root {

void installPlanningEclipseCatalogue() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  // Copied before the member is overwritten; the earlier hook still runs for every tool, eclipse
  // included.
  auto cleanUpBefore = hooks.cleanUpTool;
  hooks.cleanUpTool = [cleanUpBefore](planning::EmbedKind tool) {
    if (tool == planning::EmbedKind::eclipse) planning::EclipseOverlayInputs::instance().eclipseSelectionFlag.setValue(false);
    if (cleanUpBefore) cleanUpBefore(tool);
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
