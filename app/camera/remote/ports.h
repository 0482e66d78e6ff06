#pragma once

#include <functional>

#include "camera/remote/core/sensor_database_parsing.h"
#include "camera/remote/core/supported_camera_groups.h"
#include "common/state/core/port_registry.h"

namespace orvane::camera {

// What the connection help reads of the camera sensor database. While the
// port is empty the help lists no bodies.
struct CameraBodiesPort {
  // The database's current bodies: its loaded list, else its built-in one. Never waits.
  std::function<SensorSpecList()> currentBodies{};
  // Whether the camera remote controls a body of the database.
  RemoteBodyRule isRemoteSupported{};
};
inline common::Port<CameraBodiesPort> cameraBodiesPort{"camera/remote/CameraBodiesPort", common::PortNeed::optional};

}  // namespace orvane::camera
