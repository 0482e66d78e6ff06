/*
 * Fills eclipsePlannerHooksPort with callbacks that look up the viewfinder port and the skyglow
 * state at each call, so a camera source published after registration is still seen.
 */
#include "planning/eclipse_planner/eclipse_planner_hooks_registration.h"

#include "map/pins/camera_pin_setters.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/viewfinder_frame.h"
#include "planning/skyglow/skyglow_exposure.h"
#include "planning/skyglow/skyglow_layer_state.h"

namespace orvane::planning {

void registerEclipsePlannerHooks() {
  eclipsePlannerHooksPort.fill({
      .inViewfinderFrame =
          [](double azimuth, double altitude) {
            const auto& camera = eclipseViewfinderPort.get().publishedViewfinderCamera;
            // Without a published camera source the frame test gets nullopt, the same as when the
            // source itself reports no camera.
            return inViewfinderFrame(azimuth, altitude, camera ? camera() : std::nullopt);
          },
      .viewfinderOpen =
          [] {
            const auto& camera = eclipseViewfinderPort.get().publishedViewfinderCamera;
            return camera && camera().has_value();
          },
      .skyglowExposureFactor = [] { return skyglowExposureFactor(SkyglowLayerState::instance()); },
      .setCameraDirection = map::setCameraDirectionDeg,
  });
}

}  // namespace orvane::planning
