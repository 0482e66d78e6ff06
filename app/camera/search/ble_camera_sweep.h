#pragma once

#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <vector>

#include "camera/search/discovered_camera.h"
#include "platform/services/ble/ble_central.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::camera {

inline constexpr std::chrono::milliseconds kBleCameraScan{8000};

// Where the Bluetooth sweep scans; tests give their own central.
struct BleSweepSettings {
  platform::BleCentral* central = nullptr;  // none: the application's central
  std::chrono::milliseconds scanTime = kBleCameraScan;
};

using BleSweepReport = std::function<void(const std::vector<DiscoveredCamera>&)>;

// The Bluetooth results whose advertised name tells a make that takes a
// Bluetooth remote, in their order, each as a Bluetooth camera under the
// device's remote id.
std::vector<DiscoveredCamera> discoveredCamerasFromBleScan(const std::vector<platform::BleScanResult>& results);

// The Bluetooth cameras: hands `report` the bonded cameras, then the
// cameras seen so far after every batch of the scan, then the final list
// (bonded first, each device once). Never fails: a failure is logged
// ("ridizu[find]: ble sweep failed: " and the error) and reports no cameras.
QCoro::Task<> bleSweep(BleSweepReport report, BleSweepSettings settings = {});

}  // namespace orvane::camera
