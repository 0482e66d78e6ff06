/*
 * Wraps the ephemeris page's clean-up hook so that cleaning up the meteors tool clears the
 * selected shower.
 */
#include "root/startup/install_planning_meteor_showers.h"

#include "planning/ephemeris/ports.h"
#include "planning/meteors/meteor_sky_selection.h"

namespace orvane::root {

void installPlanningMeteorShowers() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  // Keeping the earlier hook lets several installers chain theirs, in whatever order they run.
  auto cleanUpBefore = hooks.cleanUpTool;
  hooks.cleanUpTool = [cleanUpBefore](planning::EmbedKind tool) {
    if (tool == planning::EmbedKind::meteors) planning::clearMeteorSkySelection();
    if (cleanUpBefore) cleanUpBefore(tool);
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
