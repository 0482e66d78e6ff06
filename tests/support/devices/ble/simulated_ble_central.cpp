#include "support/devices/ble/simulated_ble_central.h"

#include "platform/services/ble/ble_error.h"
#include "support/devices/ble/simulated_ble_connection.h"

namespace orvane::testing::devices {

QCoro::Task<std::vector<platform::BleDeviceInfo>> SimulatedBleCentral::scan(std::chrono::milliseconds) {
  ++scans_;
  seen_.clear();
  std::vector<platform::BleDeviceInfo> found;
  for (const auto& peripheral : peripherals_) {
    if (!peripheral->advertising) continue;
    seen_.push_back(peripheral);
    found.push_back({peripheral->id(), peripheral->name(), -60, {}});
  }
  co_return found;
}

QCoro::Task<std::unique_ptr<platform::BleConnection>> SimulatedBleCentral::connect(QString id) {
  for (const auto& peripheral : seen_) {
    if (peripheral->id() != id) continue;
    if (peripheral->connected() || !peripheral->advertising) {
      throw platform::BleError(platform::BleErrorKind::connectFailed,
                               "Bluetooth connect to " + id.toStdString() + ": the device does not answer");
    }
    co_return std::make_unique<SimulatedBleConnection>(peripheral);
  }
  throw platform::BleError(platform::BleErrorKind::deviceNotFound, "Bluetooth device " + id.toStdString() + " was not seen");
}

}  // namespace orvane::testing::devices
