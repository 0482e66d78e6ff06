#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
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
  std::map<int, QByteArray> manufacturerData;  // company identifier -> its advertised bytes
};

// What a scan has seen so far, handed over after every batch of results.
using BleScanProgress = std::function<void(const std::vector<BleDeviceInfo>&)>;

inline constexpr std::chrono::milliseconds kBleConnectTimeout{12000};

// The one Bluetooth LE central of the app, shared by camera remotes,
// focusers and mounts: scans, and connects to a device a scan has seen.
// Failures throw BleError.
class BleCentral {
 public:
  virtual ~BleCentral() = default;

  // The LE peripherals seen within `duration`; `progress`, when given, gets
  // the devices seen so far after every batch.
  virtual QCoro::Task<std::vector<BleDeviceInfo>> scan(std::chrono::milliseconds duration,
                                                       BleScanProgress progress = {}) = 0;
  // The devices this computer is bonded with (empty where the system does
  // not tell); they can be connected without a scan.
  virtual QCoro::Task<std::vector<BleDeviceInfo>> bondedDevices() = 0;
  // Connects to the device with `id` from the latest scan or the bonded
  // list, failing connectFailed when `timeout` passes first.
  virtual QCoro::Task<std::unique_ptr<BleConnection>> connect(QString id,
                                                              std::chrono::milliseconds timeout = kBleConnectTimeout) = 0;
};

// The application's Bluetooth central over the process's backend
// (bleBackend), made on first use and kept for the process: the drivers
// built over it outlive any one screen.
BleCentral& bleCentral();

}  // namespace orvane::platform
