#pragma once

#include <QCoro/QCoroTask>
#include <chrono>
#include <vector>

#include "platform/services/ble/ble_central.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::camera {

// The Bluetooth LE devices around, for finding a saved camera: the bonded
// devices, then those a scan of `duration` saw, each device once (its
// bonded entry first).
QCoro::Task<std::vector<platform::BleScanResult>> listBleCameras(
    platform::BleCentral& central, std::chrono::milliseconds duration = std::chrono::seconds(8));

}  // namespace orvane::camera
