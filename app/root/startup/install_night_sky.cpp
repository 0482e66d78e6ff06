#include "root/startup/install_night_sky.h"

#include "home/night_sky/night_sky_overlays.h"
#include "root/startup/planning_listeners.h"

namespace orvane::root {

void installNightSkyPorts() {
  PlanningClockMapPort port = planningClockMapPort.filled() ? planningClockMapPort.get() : PlanningClockMapPort{};
  port.refreshStaleTileOverlay = home::refreshAuroraOverlayIfStale;
  port.rebuildStaleTimeKeyedOverlay = home::onPlanningTimeChangedForNightSky;
  planningClockMapPort.fill(std::move(port));
  // After the layer switches were restored: the overlays of switches that
  // are on go on the map now, later flips as they happen.
  home::followNightSkySwitches();
}

}  // namespace orvane::root
