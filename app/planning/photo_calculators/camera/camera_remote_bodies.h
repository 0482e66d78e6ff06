#pragma once

#include "camera/remote/ports.h"

namespace orvane::planning {

// The application's camera sensor database as the camera remote's help reads
// it: the current bodies and the rule of the bodies the remote controls.
camera::CameraBodiesPort cameraRemoteBodies();

}  // namespace orvane::planning
