#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/services/ble/ble_backend.h"
#include "platform/services/ble/ble_central.h"

namespace orvane::platform {

// A link to one peripheral in the shape the device drivers speak: services
// and characteristics named by UUID text, over a device handle of the backend.
class BleBackendConnection final : public BleConnection {
 public:
  explicit BleBackendConnection(std::shared_ptr<BleDevice> device);
  ~BleBackendConnection() override;

  QString remoteId() const override { return device_->id(); }
  // The backend asks for its own MTU; `mtu` is not sent.
  QCoro::Task<int> requestMtu(int mtu) override;
  // None where the backend does not tell (a BleError).
  QCoro::Task<std::optional<QString>> bondState() override;
  QCoro::Task<> createBond() override;
  QCoro::Task<std::vector<BleServiceInfo>> discoverServices() override;
  QCoro::Task<QByteArray> read(QString service, QString characteristic) override;
  QCoro::Task<> write(QString service, QString characteristic, QByteArray value, BleWriteMode mode) override;
  QCoro::Task<> subscribe(QString service, QString characteristic,
                          std::function<void(const QByteArray&)> listener) override;
  // Stops passing values on; the peripheral's notifications stay on.
  QCoro::Task<> unsubscribe(QString service, QString characteristic) override;
  void disconnect() override;
  bool connected() const override { return !ended_ && device_->isConnected(); }
  void onDisconnected(std::function<void()> callback) override { onDisconnected_ = std::move(callback); }

 private:
  using Key = std::pair<std::string, std::string>;
  // The discovered characteristic, or BleError.
  BleCharacteristic& find(const QString& service, const QString& characteristic) const;
  void linkEnded();

  std::shared_ptr<BleDevice> device_;
  std::map<Key, std::shared_ptr<BleCharacteristic>> characteristics_;
  std::set<std::string> services_;
  std::map<Key, Subscription> listeners_;
  Subscription state_;
  std::function<void()> onDisconnected_;
  bool ended_ = false;
};

// The central of the device drivers over the backend: scans and connects
// through it, so that the drivers reach the peripheral the same way on
// every system.
class BleBackendCentral final : public BleCentral {
 public:
  // `backend` outlives the central.
  explicit BleBackendCentral(BleBackend& backend) : backend_(backend) {}

  QCoro::Task<std::vector<BleDeviceInfo>> scan(std::chrono::milliseconds duration,
                                               BleScanProgress progress = {}) override;
  QCoro::Task<std::vector<BleDeviceInfo>> bondedDevices() override;
  // Connects to the device with `id`, seen by a scan or not.
  QCoro::Task<std::unique_ptr<BleConnection>> connect(QString id,
                                                      std::chrono::milliseconds timeout = kBleConnectTimeout) override;

 private:
  BleBackend& backend_;
};

}  // namespace orvane::platform
