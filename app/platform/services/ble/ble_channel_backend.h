#pragma once

#include "platform/services/ble/ble_backend.h"
#include "platform/services/ble/core/ble_services_answer.h"

namespace orvane::platform {

// A characteristic of the native side, named by device, service and its UUID.
class BleChannelCharacteristic final : public BleCharacteristic {
 public:
  BleChannelCharacteristic(QString deviceId, BleUuid service, BleCharacteristicDescription description);

  const QString& deviceId() const override { return deviceId_; }
  const BleUuid& serviceUuid() const override { return service_; }
  const BleUuid& uuid() const override { return uuid_; }
  const BleCharacteristicProperties& properties() const override { return properties_; }

  // An answer of null is no bytes.
  QCoro::Task<QByteArray> read() override;
  QCoro::Task<> write(QByteArray value, bool withoutResponse) override;
  QCoro::Task<> enableNotifications() override;
  Stream<QByteArray> values() override;

 private:
  QString deviceId_;
  BleUuid service_;
  BleUuid uuid_;
  BleCharacteristicProperties properties_;
};

// A service as the native side's discovery reported it.
class BleChannelService final : public BleService {
 public:
  BleChannelService(const QString& deviceId, const BleServiceDescription& description);

  const BleUuid& uuid() const override { return uuid_; }
  const std::vector<std::shared_ptr<BleCharacteristic>>& characteristics() const override { return characteristics_; }

 private:
  BleUuid uuid_;
  std::vector<std::shared_ptr<BleCharacteristic>> characteristics_;
};

// A peripheral of the native side by the id it reported. Every call's
// failure reaches the caller as the channel gave it.
class BleChannelDevice final : public BleDevice {
 public:
  BleChannelDevice(QString id, QString name) : id_(std::move(id)), name_(std::move(name)) {}

  const QString& id() const override { return id_; }
  QString name() const override { return name_; }

  // Sends the time-out in whole milliseconds and the MTU to ask for.
  QCoro::Task<> connect(std::chrono::milliseconds timeout, int mtu = kBleDefaultMtu) override;
  QCoro::Task<> disconnect() override;
  QCoro::Task<> createBond() override;
  // Always asks for 512.
  QCoro::Task<int> requestMtu() override;
  QCoro::Task<QString> bondState() override;
  // Connected once the native side last reported it so.
  bool isConnected() const override;
  Stream<BleConnectionState> connectionState() override;
  // The native side discovers every service: the filter is not sent.
  QCoro::Task<std::vector<std::shared_ptr<BleService>>> discoverServices(std::vector<BleUuid> filter = {}) override;

  friend bool operator==(const BleChannelDevice& a, const BleChannelDevice& b) { return a.id_ == b.id_; }

 private:
  QString id_;
  QString name_;
};

// Bluetooth LE through the native side on the channel kBleChannel.
// isSupported and isAdapterOff answer false on any failure; scan, stopScan
// and bondedDevices answer nothing on the native side's own failures
// (PlatformError, logged "ridizu[ble]: <method> failed — <error>") and pass
// every other failure on, such as the MissingPluginError of a system
// without a native side.
class BleChannelBackend final : public BleBackend {
 public:
  QCoro::Task<bool> isSupported() override;
  QCoro::Task<bool> isAdapterOff() override;
  // One answer with the whole list: the native side scans in one go, so
  // `stop` and `results` are not used.
  QCoro::Task<std::vector<BleScanResult>> scan(std::chrono::milliseconds timeout, BleScanStop stop = {},
                                               BleScanResults results = {}) override;
  QCoro::Task<> stopScan() override;
  QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> bondedDevices() override;
  // The native side does not list connected devices: always empty.
  QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> connectedDevices() override;
  std::shared_ptr<BleDevice> deviceForId(const QString& id) override;
};

}  // namespace orvane::platform
