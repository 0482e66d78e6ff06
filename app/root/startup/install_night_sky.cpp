#include "root/startup/install_night_sky.h"

#include "home/night_sky/night_sky_overlays.h"
#include "root/startup/planning_listeners.h"

namespace orvane::root {

void installNightSkyPorts() {
  PlanningClockMapPort port = planningClockMapPort.filled() ? planningClockMapPort.get() : PlanningClockMapPort{};
  port.refreshStaleTileOverlay = home::refreshAuroraOverlayIfStale;
  planningClockMapPort.fill(std::move(port));
}

}  // namespace orvane::root
