#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "camera/remote/core/sensor_database_parsing.h"
#include "camera/remote/core/supported_camera_groups.h"
#include "common/state/core/port_registry.h"

class QWidget;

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

// What the camera page shows on a visit that starts on its connect panel,
// once its route stands still. While the port is empty it shows nothing.
struct CameraFirstUsePort {
  std::function<QCoro::Task<>(const QWidget* context)> showFirstUseNotice{};
};
inline common::Port<CameraFirstUsePort> cameraFirstUsePort{"camera/remote/CameraFirstUsePort", common::PortNeed::optional};

}  // namespace orvane::camera
