#pragma once

#include <QLowEnergyController>
#include <QLowEnergyService>
#include <map>
#include <memory>

#include "platform/services/ble/ble_connection.h"

namespace orvane::platform {

// A connection over Qt Bluetooth's QLowEnergyController.
class QtBleConnection : public BleConnection {
 public:
  // Takes a controller that is connected to the device with `remoteId`.
  QtBleConnection(std::unique_ptr<QLowEnergyController> controller, QString remoteId);
  ~QtBleConnection() override;

  QString remoteId() const override { return remoteId_; }
  QCoro::Task<int> requestMtu(int mtu) override;
  QCoro::Task<std::optional<QString>> bondState() override;
  QCoro::Task<> createBond() override;
  QCoro::Task<std::vector<BleServiceInfo>> discoverServices() override;
  QCoro::Task<QByteArray> read(QString service, QString characteristic) override;
  QCoro::Task<> write(QString service, QString characteristic, QByteArray value, BleWriteMode mode) override;
  QCoro::Task<> subscribe(QString service, QString characteristic,
                          std::function<void(const QByteArray&)> listener) override;
  QCoro::Task<> unsubscribe(QString service, QString characteristic) override;
  void disconnect() override;
  bool connected() const override { return connected_; }
  void onDisconnected(std::function<void()> callback) override { onDisconnected_ = std::move(callback); }

 private:
  struct Target {
    QLowEnergyService* service;
    QLowEnergyCharacteristic characteristic;
  };
  // The discovered service and characteristic, or BleError.
  Target find(const QString& service, const QString& characteristic) const;
  QCoro::Task<> writeClientConfiguration(Target target, QByteArray value);
  void linkEnded();

  std::unique_ptr<QLowEnergyController> controller_;
  QString remoteId_;
  std::map<QBluetoothUuid, std::unique_ptr<QLowEnergyService>> services_;
  std::map<std::pair<QBluetoothUuid, QBluetoothUuid>, QMetaObject::Connection> listeners_;
  std::function<void()> onDisconnected_;
  bool connected_ = true;
};

}  // namespace orvane::platform
