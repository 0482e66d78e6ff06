#include "root/startup/install_planning_deep_sky.h"

#include "map/pins/home_map_pin_settings.h"
#include "planning/deep_sky/ports.h"
#include "platform/core/async.h"

namespace orvane::root {

void installPlanningDeepSky() {
  planning::deepSkyAimCameraPort.fill({
      .aimCameraAt =
          [](double azimuth, double altitude) {
            platform::runDetached(map::homeMapPinSettings().aimCameraAt(azimuth, altitude));
          },
  });
}

}  // namespace orvane::root
