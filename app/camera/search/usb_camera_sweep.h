#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <vector>

#include "camera/ptp/host_camera_channel.h"
#include "camera/search/discovered_camera.h"

namespace orvane::camera {

// Where the USB sweep gets the host's picture-transfer devices; tests give
// their own list.
struct UsbSweepSettings {
  std::function<QCoro::Task<std::vector<NativePtpConnection>>()> listDevices = listHostCameras;
};

// The USB cameras the host lists whose make the name tells, in the host's
// order, with USB ids 0 and the host's device id. Never fails: a failure is
// logged ("ridizu[find]: ios usb sweep failed: " and the error) and gives
// no cameras.
QCoro::Task<std::vector<DiscoveredCamera>> usbSweep(UsbSweepSettings settings = {});

}  // namespace orvane::camera
