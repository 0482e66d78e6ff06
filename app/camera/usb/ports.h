#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "camera/usb/usb_device_info.h"
#include "common/state/core/port_registry.h"

namespace orvane::camera {

// The USB camera channel of the host: scanning the bus, asking for access to
// a device and reading its link. Without it this platform cannot scan, and
// the scan answers "not supported".
struct UsbCameraChannelPort {
  std::function<QCoro::Task<UsbScanResult>()> scan{};
  // Whether access was granted.
  std::function<QCoro::Task<bool>(UsbDeviceInfo device)> requestAccess{};
  // The device's link, or none when it cannot be read.
  std::function<QCoro::Task<std::optional<UsbLinkInfo>>(UsbDeviceInfo device)> readLinkDetails{};
};
inline common::Port<UsbCameraChannelPort> usbCameraChannelPort{"camera/usb/UsbCameraChannelPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::camera
