#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/services/ble/ble_connection.h"

namespace orvane::platform {

// A peripheral seen by a scan.
struct BleDeviceInfo {
  QString id;    // the address where the system gives one, else its device UUID
  QString name;  // the advertised name; may be empty
  int rssi = 0;  // dBm
  std::vector<QString> serviceUuids;  // the advertised services
};

// The one Bluetooth LE central of the app, shared by camera remotes,
// focusers and mounts: scans, and connects to a device a scan has seen.
// Failures throw BleError.
class BleCentral {
 public:
  virtual ~BleCentral() = default;

  // The LE peripherals seen within `duration`.
  virtual QCoro::Task<std::vector<BleDeviceInfo>> scan(std::chrono::milliseconds duration) = 0;
  // Connects to the device with `id` from the latest scan.
  virtual QCoro::Task<std::unique_ptr<BleConnection>> connect(QString id) = 0;
};

}  // namespace orvane::platform
