#pragma once

#include <optional>

#include "camera/ptp/core/ptp_device_info.h"

namespace orvane::camera {

class CameraDriver;

// Keeps the DeviceInfo a driver read at connect: as the last one seen in the
// process, and under the driver object without keeping it alive (the entry
// goes with the driver). Drivers pass themselves, never their transport.
void rememberDeviceInfo(const CameraDriver& driver, const PtpDeviceInfo& info);
// The DeviceInfo this driver read; none before its own connect read one.
std::optional<PtpDeviceInfo> rememberedDeviceInfo(const CameraDriver& driver);
// The most recent DeviceInfo any driver read.
std::optional<PtpDeviceInfo> lastDeviceInfo();

}  // namespace orvane::camera
