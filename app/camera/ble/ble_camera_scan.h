#pragma once

#include <QCoro/QCoroTask>
#include <vector>

#include "base/duration.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::camera {

// The channel behind which native code scans for Bluetooth LE cameras. Only
// the mobile builds answer it; the desktop host registers no handler.
inline constexpr const char* kBleCameraChannel = "orvane/ble_camera";

// Scans for Bluetooth LE cameras for `timeout` (sent in whole milliseconds)
// and answers the devices in the order the native side found them. A failure
// reported by the native side is logged ("ridizu[ble]: scan failed — ...")
// and answers no devices; every other failure, such as the missing handler of
// the desktop build (platform::MissingPluginError) or an answer of the wrong
// shape (platform::BleScanAnswerError), reaches the caller.
QCoro::Task<std::vector<platform::BleScanResult>> scanBleCameras(base::Duration timeout);

// Whether this build can scan for Bluetooth LE cameras: the native side's
// answer, false when it answers null or fails (logged).
QCoro::Task<bool> isBleCameraScanSupported();

}  // namespace orvane::camera
