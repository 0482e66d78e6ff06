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
  // How many scans ran.
  int scans() const { return scans_; }

  QCoro::Task<std::vector<platform::BleDeviceInfo>> scan(std::chrono::milliseconds duration) override;
  QCoro::Task<std::unique_ptr<platform::BleConnection>> connect(QString id) override;

 private:
  std::vector<std::shared_ptr<SimulatedBlePeripheral>> peripherals_;
  std::vector<std::shared_ptr<SimulatedBlePeripheral>> seen_;
  int scans_ = 0;
};

}  // namespace orvane::testing::devices
