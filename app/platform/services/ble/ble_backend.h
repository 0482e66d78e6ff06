#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/ble/ble_device.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::platform {

// Whether a scan may end now that this device was seen.
using BleScanStop = std::function<bool(const BleScanResult&)>;
// The devices a scan has seen so far, after every batch.
using BleScanResults = std::function<void(const std::vector<BleScanResult>&)>;

// The one entry to Bluetooth LE for camera remotes, the camera find sweep,
// focusers and mounts. Which implementation serves is chosen once
// (bleBackend); callers never see it. A scan result's device is reached
// through deviceForId with its id.
class BleBackend {
 public:
  virtual ~BleBackend() = default;

  virtual QCoro::Task<bool> isSupported() = 0;
  // True while the adapter is off or the app may not use it.
  virtual QCoro::Task<bool> isAdapterOff() = 0;
  // The devices seen within `timeout`, each once. `stop` may end the scan
  // early and `results` follows it, where the backend scans in batches.
  virtual QCoro::Task<std::vector<BleScanResult>> scan(std::chrono::milliseconds timeout, BleScanStop stop = {},
                                                       BleScanResults results = {}) = 0;
  virtual QCoro::Task<> stopScan() = 0;
  virtual QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> bondedDevices() = 0;
  virtual QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> connectedDevices() = 0;
  // A handle for a stored id; no I/O.
  virtual std::shared_ptr<BleDevice> deviceForId(const QString& id) = 0;
};

// Which implementation serves a system: the native channel on HarmonyOS
// (product type "ohos"), the Qt Bluetooth library everywhere else.
enum class BleBackendKind { channel, library };
BleBackendKind bleBackendKindFor(const QString& productType);

// The process's backend, made on first use for this system and kept.
BleBackend& bleBackend();

}  // namespace orvane::platform
