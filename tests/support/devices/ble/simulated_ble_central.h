#pragma once

#include <memory>
#include <vector>

#include "platform/services/ble/ble_central.h"
#include "support/devices/ble/simulated_ble_peripheral.h"

namespace orvane::testing::devices {

// The app's BleCentral over simulated peripherals: a scan sees those that
// advertise, and connects like the Qt central (only to a device the latest
// scan saw).
class SimulatedBleCentral : public platform::BleCentral {
 public:
  void add(std::shared_ptr<SimulatedBlePeripheral> peripheral) { peripherals_.push_back(std::move(peripheral)); }
  // How many scans ran, and the duration the latest asked for.
  int scans() const { return scans_; }
  std::chrono::milliseconds lastScanDuration() const { return lastScanDuration_; }
  // How many connects were asked for.
  int connects() const { return connects_; }
  // The time-out the latest connect asked for.
  std::chrono::milliseconds lastConnectTimeout() const { return lastConnectTimeout_; }
  // Makes scans fail adapterUnavailable, as with the adapter off.
  bool adapterOff = false;

  // Hands the advertising peripherals to `progress` one batch each, in the
  // order they were added.
  QCoro::Task<std::vector<platform::BleDeviceInfo>> scan(std::chrono::milliseconds duration,
                                                         platform::BleScanProgress progress = {}) override;
  QCoro::Task<std::vector<platform::BleDeviceInfo>> bondedDevices() override;
  QCoro::Task<std::unique_ptr<platform::BleConnection>> connect(
      QString id, std::chrono::milliseconds timeout = platform::kBleConnectTimeout) override;

 private:
  std::vector<std::shared_ptr<SimulatedBlePeripheral>> peripherals_;
  std::vector<std::shared_ptr<SimulatedBlePeripheral>> seen_;
  int scans_ = 0;
  int connects_ = 0;
  std::chrono::milliseconds lastScanDuration_{0};
  std::chrono::milliseconds lastConnectTimeout_{0};
};

}  // namespace orvane::testing::devices
