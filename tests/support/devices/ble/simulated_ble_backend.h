#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/services/ble/ble_backend.h"
#include "support/devices/ble/simulated_ble_peripheral.h"

namespace orvane::testing::devices {

// The app's BleBackend over simulated peripherals, for the layer's users. A
// scan delivers one batch per advertisement, in the order the peripherals
// were added, each peripheral `advertisementsPerScan` times; devices connect
// when bonded or advertising. It answers as a Bluetooth library does: the
// adapter switched off refuses scans and connects with BluetoothOffError,
// other refusals are BleError with their kind.
class SimulatedBleBackend : public platform::BleBackend {
 public:
  SimulatedBleBackend();
  ~SimulatedBleBackend() override;

  void add(std::shared_ptr<SimulatedBlePeripheral> peripheral) { peripherals_.push_back(std::move(peripheral)); }
  bool adapterOff = false;
  bool supported = true;
  // How often each advertising peripheral is heard in one scan.
  int advertisementsPerScan = 1;
  int scans() const { return scans_; }
  int stopScans() const { return stopScans_; }
  // The advertisements the latest scan delivered before it stopped.
  int advertisementsHeard() const { return heard_; }

  QCoro::Task<bool> isSupported() override;
  QCoro::Task<bool> isAdapterOff() override;
  QCoro::Task<std::vector<platform::BleScanResult>> scan(std::chrono::milliseconds timeout,
                                                         platform::BleScanStop stop = {},
                                                         platform::BleScanResults results = {}) override;
  QCoro::Task<> stopScan() override;
  QCoro::Task<std::vector<std::shared_ptr<platform::BleDevice>>> bondedDevices() override;
  QCoro::Task<std::vector<std::shared_ptr<platform::BleDevice>>> connectedDevices() override;
  std::shared_ptr<platform::BleDevice> deviceForId(const QString& id) override;

  // One id's link state, shared by every handle of the id.
  struct Link;

 private:
  std::shared_ptr<SimulatedBlePeripheral> peripheralFor(const QString& id) const;
  std::shared_ptr<Link> linkFor(const QString& id);

  std::vector<std::shared_ptr<SimulatedBlePeripheral>> peripherals_;
  std::map<QString, std::shared_ptr<Link>> links_;
  int scans_ = 0;
  int stopScans_ = 0;
  int heard_ = 0;
};

}  // namespace orvane::testing::devices
