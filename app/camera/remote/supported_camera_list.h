#pragma once

#include <vector>

#include "camera/remote/core/supported_camera_groups.h"

namespace orvane::camera {

// The makers and model lines of the bodies the camera remote controls, from
// the sensor database as it is now (cameraBodiesPort); made anew on every
// call, empty while the port is not filled.
std::vector<CameraBrandGroup> supportedCameraGroups();

}  // namespace orvane::camera
