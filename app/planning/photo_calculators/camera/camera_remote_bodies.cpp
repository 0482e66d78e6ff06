/*
 * Gives the camera remote two callbacks that ask the sensor database and the support rule at each
 * call, so a list loaded later is seen without building the port again.
 */
#include "planning/photo_calculators/camera/camera_remote_bodies.h"

#include "planning/photo_calculators/camera/camera_sensor_database.h"

namespace orvane::planning {

camera::CameraBodiesPort cameraRemoteBodies() {
  return {.currentBodies = [] { return CameraSensorDatabase::instance().currentSpecs(); },
          .isRemoteSupported = [](std::string_view maker,
                                  std::string_view model) { return isRemoteSupportedBody(maker, model); }};
}

}  // namespace orvane::planning
