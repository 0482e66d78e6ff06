/*
 * Returns an empty list when the port, either of its functions or the body list is missing;
 * otherwise the two-argument overload groups the bodies.
 */
#include "camera/remote/supported_camera_list.h"

#include "camera/remote/ports.h"

namespace orvane::camera {

std::vector<CameraBrandGroup> supportedCameraGroups() {
  if (!cameraBodiesPort.filled()) return {};
  const CameraBodiesPort& port = cameraBodiesPort.get();
  if (!port.currentBodies || !port.isRemoteSupported) return {};
  const SensorSpecList bodies = port.currentBodies();
  if (!bodies) return {};
  return supportedCameraGroups(*bodies, port.isRemoteSupported);
}

}  // namespace orvane::camera
