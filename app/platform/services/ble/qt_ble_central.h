#pragma once

#include <QBluetoothDeviceInfo>
#include <map>

#include "platform/services/ble/ble_central.h"

namespace orvane::platform {

// The Bluetooth LE central over Qt Bluetooth (BlueZ on Linux).
class QtBleCentral : public BleCentral {
 public:
  QCoro::Task<std::vector<BleDeviceInfo>> scan(std::chrono::milliseconds duration, BleScanProgress progress = {}) override;
  // Qt Bluetooth lists no bonded devices on the desktop: always empty.
  QCoro::Task<std::vector<BleDeviceInfo>> bondedDevices() override;
  QCoro::Task<std::unique_ptr<BleConnection>> connect(QString id, std::chrono::milliseconds timeout = kBleConnectTimeout) override;

 private:
  // The devices of the latest scan, by id: connecting needs Qt's own record.
  std::map<QString, QBluetoothDeviceInfo> seen_;
};

}  // namespace orvane::platform
