/*
 * Fills two skyglow ports: one loads the dome for a place, the other starts a sky brightness
 * lookup.
 */
#include "root/startup/install_planning_skyglow.h"

#include "common/context/location_service.h"
#include "planning/skyglow/ports.h"
#include "planning/skyglow/skyglow_dome_source.h"
#include "platform/core/async.h"

namespace orvane::root {

void installPlanningSkyglow() {
  planning::skyglowDomeLoaderPort.fill({
      .loadSkyglowDome = [](double latitude, double longitude,
                            bool force) { return planning::getSkyglowAt(latitude, longitude, force); },
  });
  planning::skyglowBrightnessRequestPort.fill({
      .requestBrightness =
          [](double latitude, double longitude) {
            // The lookup runs detached: the caller neither waits for it nor gets its result back
            // from this call.
            platform::runDetached(
                common::lookupSkyBrightness(common::LocationService::instance(), latitude, longitude));
          },
  });
}

}  // namespace orvane::root
