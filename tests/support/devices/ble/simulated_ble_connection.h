#pragma once

#include <map>
#include <memory>

#include "platform/services/ble/ble_connection.h"
#include "support/devices/ble/simulated_ble_peripheral.h"

namespace orvane::testing::devices {

// The central's side of a link to a SimulatedBlePeripheral, behind the app's
// BleConnection interface. It answers with the errors the Qt connection
// gives for the same cases.
class SimulatedBleConnection : public platform::BleConnection, public SimulatedBleLink {
 public:
  explicit SimulatedBleConnection(std::shared_ptr<SimulatedBlePeripheral> peripheral);
  ~SimulatedBleConnection() override;

  QString remoteId() const override { return remoteId_; }
  QCoro::Task<int> requestMtu(int mtu) override;
  QCoro::Task<std::optional<QString>> bondState() override;
  QCoro::Task<> createBond() override;
  QCoro::Task<std::vector<platform::BleServiceInfo>> discoverServices() override;
  QCoro::Task<QByteArray> read(QString service, QString characteristic) override;
  QCoro::Task<> write(QString service, QString characteristic, QByteArray value, platform::BleWriteMode mode) override;
  QCoro::Task<> subscribe(QString service, QString characteristic,
                          std::function<void(const QByteArray&)> listener) override;
  QCoro::Task<> unsubscribe(QString service, QString characteristic) override;
  void disconnect() override;
  bool connected() const override { return peripheral_ != nullptr; }
  void onDisconnected(std::function<void()> callback) override { onDisconnected_ = std::move(callback); }

 private:
  friend class SimulatedBlePeripheral;
  using Key = std::pair<QString, QString>;

  SimulatedBlePeripheral::Entry& find(const QString& service, const QString& characteristic);
  // The answer through the peripheral's fault switches: now, after a stall,
  // or a dropped link.
  QCoro::Task<QByteArray> answer(QByteArray bytes);
  void deliverNotification(const QString& service, const QString& characteristic, const QByteArray& value) override;
  void linkDropped() override;
  // Fails "insufficient authentication" while the peripheral needs a bond it lacks.
  void requireBond() const;

  std::shared_ptr<SimulatedBlePeripheral> peripheral_;
  QString remoteId_;
  bool discovered_ = false;
  std::map<Key, std::function<void(const QByteArray&)>> listeners_;
  std::function<void()> onDisconnected_;
};

}  // namespace orvane::testing::devices
