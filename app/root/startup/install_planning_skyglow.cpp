#include "root/startup/install_planning_skyglow.h"

#include "planning/skyglow/ports.h"
#include "planning/skyglow/skyglow_dome_source.h"

namespace orvane::root {

void installPlanningSkyglow() {
  planning::skyglowDomeLoaderPort.fill({
      .loadSkyglowDome = [](double latitude, double longitude,
                            bool force) { return planning::getSkyglowAt(latitude, longitude, force); },
  });
}

}  // namespace orvane::root
