#pragma once

#include <QBluetoothDeviceDiscoveryAgent>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyService>
#include <QPointer>
#include <map>
#include <memory>

#include "platform/services/ble/ble_backend.h"

namespace orvane::platform {

struct BleLibraryLink;

// A characteristic of a Qt Bluetooth service.
class BleLibraryCharacteristic final : public BleCharacteristic {
 public:
  BleLibraryCharacteristic(std::shared_ptr<BleLibraryLink> link, QLowEnergyService* service,
                           QLowEnergyCharacteristic characteristic);

  const QString& deviceId() const override;
  const BleUuid& serviceUuid() const override { return service_; }
  const BleUuid& uuid() const override { return uuid_; }
  const BleCharacteristicProperties& properties() const override { return properties_; }

  QCoro::Task<QByteArray> read() override;
  QCoro::Task<> write(QByteArray value, bool withoutResponse) override;
  // A refusal (no configuration descriptor, or its write answered an error)
  // is logged "ridizu[ble]: setNotifyValue(true) refused for <uuid>" and
  // not thrown.
  QCoro::Task<> enableNotifications() override;
  Stream<QByteArray> values() override;

 private:
  std::shared_ptr<BleLibraryLink> link_;
  QPointer<QLowEnergyService> qtService_;
  QBluetoothUuid qtServiceUuid_;
  QLowEnergyCharacteristic qtCharacteristic_;
  BleUuid service_;
  BleUuid uuid_;
  BleCharacteristicProperties properties_;
};

// A service of a Qt Bluetooth link, its details discovered.
class BleLibraryService final : public BleService {
 public:
  BleLibraryService(const std::shared_ptr<BleLibraryLink>& link, QLowEnergyService* service);

  const BleUuid& uuid() const override { return uuid_; }
  const std::vector<std::shared_ptr<BleCharacteristic>>& characteristics() const override { return characteristics_; }

 private:
  BleUuid uuid_;
  std::vector<std::shared_ptr<BleCharacteristic>> characteristics_;
};

// A peripheral reached through Qt Bluetooth by its remote identifier.
class BleLibraryDevice final : public BleDevice {
 public:
  explicit BleLibraryDevice(std::shared_ptr<BleLibraryLink> link);

  const QString& id() const override;
  // The name the latest scan saw for the identifier; empty when none.
  QString name() const override;

  // BluetoothOffError while the adapter refuses; BleError connectFailed when
  // the device refuses or `timeout` passes first. Qt negotiates the MTU
  // itself: `mtu` is not used.
  QCoro::Task<> connect(std::chrono::milliseconds timeout, int mtu = kBleDefaultMtu) override;
  QCoro::Task<> disconnect() override;
  QCoro::Task<> createBond() override;
  // Qt Bluetooth offers no MTU request: refused with BleError operationFailed.
  QCoro::Task<int> requestMtu() override;
  // "bonded" or "not_bonded"; BleError operationFailed where the system
  // hides the device's address, and with it the pairing state.
  QCoro::Task<QString> bondState() override;
  bool isConnected() const override;
  Stream<BleConnectionState> connectionState() override;
  // Details only the services of a non-empty filter.
  QCoro::Task<std::vector<std::shared_ptr<BleService>>> discoverServices(std::vector<BleUuid> filter = {}) override;

  friend bool operator==(const BleLibraryDevice& a, const BleLibraryDevice& b) { return a.id() == b.id(); }

 private:
  std::shared_ptr<BleLibraryLink> link_;
};

// Bluetooth LE through the Qt Bluetooth library (BlueZ on Linux). It keeps a
// record per remote identifier, as the library keeps none between scans and
// links: the latest scan's device record and the open link.
class BleLibraryBackend final : public BleBackend {
 public:
  BleLibraryBackend();
  ~BleLibraryBackend() override;

  // Whether the machine has a Bluetooth adapter.
  QCoro::Task<bool> isSupported() override;
  QCoro::Task<bool> isAdapterOff() override;
  // BluetoothOffError while the adapter refuses. Ends when the library's
  // scan does, at most `timeout` + 2 s (then stopped), or soon after a
  // result satisfies `stop`.
  QCoro::Task<std::vector<BleScanResult>> scan(std::chrono::milliseconds timeout, BleScanStop stop = {},
                                               BleScanResults results = {}) override;
  QCoro::Task<> stopScan() override;
  // Qt Bluetooth lists no bonded devices: always empty.
  QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> bondedDevices() override;
  QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> connectedDevices() override;
  std::shared_ptr<BleDevice> deviceForId(const QString& id) override;

 private:
  std::shared_ptr<BleLibraryLink> linkFor(const QString& id);

  std::map<QString, std::shared_ptr<BleLibraryLink>> links_;
  QPointer<QBluetoothDeviceDiscoveryAgent> scanning_;
};

}  // namespace orvane::platform
