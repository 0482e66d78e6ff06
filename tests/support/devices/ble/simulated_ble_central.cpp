/*
 * Runs scans and connects over a list of in-memory peripherals, with no radio or timer to wait
 * for. A scan rebuilds the list of seen peripherals, and connect accepts a device from that list
 * or a bonded one, so an unbonded device needs a scan first. Durations and time-outs are recorded
 * for tests to read and have no other effect.
 */
#include "support/devices/ble/simulated_ble_central.h"

#include <algorithm>

#include "platform/services/ble/ble_error.h"
#include "support/devices/ble/simulated_ble_connection.h"

namespace orvane::testing::devices {

namespace {

platform::BleDeviceInfo infoOf(const SimulatedBlePeripheral& peripheral) {
  return {peripheral.id(), peripheral.name(), -60, peripheral.advertisedServices, peripheral.manufacturerData};
}

}  // namespace

QCoro::Task<std::vector<platform::BleDeviceInfo>> SimulatedBleCentral::scan(std::chrono::milliseconds duration,
                                                                           platform::BleScanProgress progress) {
  ++scans_;
  lastScanDuration_ = duration;
  // A refused scan is already counted, and it throws before seen_ is cleared, so devices from the
  // previous scan can still be connected.
  if (adapterOff) throw platform::BleError(platform::BleErrorKind::adapterUnavailable, "Bluetooth scan: the adapter is off");
  seen_.clear();
  std::vector<platform::BleDeviceInfo> found;
  for (const auto& peripheral : peripherals_) {
    if (!peripheral->advertising) continue;
    seen_.push_back(peripheral);
    found.push_back(infoOf(*peripheral));
    // Each call gets the whole list so far: with A and B advertising, first {A}, then {A, B}.
    if (progress) progress(found);
  }
  co_return found;
}

QCoro::Task<std::vector<platform::BleDeviceInfo>> SimulatedBleCentral::bondedDevices() {
  std::vector<platform::BleDeviceInfo> bonded;
  for (const auto& peripheral : peripherals_) {
    if (peripheral->bonded) bonded.push_back({peripheral->id(), peripheral->name(), 0, {}, {}});
  }
  co_return bonded;
}

QCoro::Task<std::unique_ptr<platform::BleConnection>> SimulatedBleCentral::connect(QString id,
                                                                                  std::chrono::milliseconds timeout) {
  ++connects_;
  lastConnectTimeout_ = timeout;
  for (const auto& peripheral : peripherals_) {
    const bool known = peripheral->bonded || std::find(seen_.begin(), seen_.end(), peripheral) != seen_.end();
    if (peripheral->id() != id || !known) continue;
    // Even a bonded peripheral must be advertising, and it holds one link at a time.
    if (peripheral->connected() || !peripheral->advertising) {
      throw platform::BleError(platform::BleErrorKind::connectFailed,
                               "Bluetooth connect to " + id.toStdString() + ": the device does not answer");
    }
    co_return std::make_unique<SimulatedBleConnection>(peripheral);
  }
  throw platform::BleError(platform::BleErrorKind::deviceNotFound, "Bluetooth device " + id.toStdString() + " was not seen");
}

}  // namespace orvane::testing::devices
