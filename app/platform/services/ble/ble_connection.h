#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/ble/ble_gatt.h"

namespace orvane::platform {

// A connection to one Bluetooth LE peripheral: service discovery, then
// reads, writes and notifications of characteristics named by service and
// characteristic UUID. Runs on the UI loop; failures throw BleError.
class BleConnection {
 public:
  virtual ~BleConnection() = default;

  // The peripheral's remote identifier: the id its scan or bonded entry gave.
  virtual QString remoteId() const = 0;
  // Asks for a larger ATT MTU; the MTU the peer accepted. Systems without
  // MTU requests fail operationFailed.
  virtual QCoro::Task<int> requestMtu(int mtu) = 0;
  // The system's bond state of the peripheral as text ("bonded",
  // "not_bonded"), none where the system does not tell.
  virtual QCoro::Task<std::optional<QString>> bondState() = 0;
  // Bonds (pairs) with the peripheral.
  virtual QCoro::Task<> createBond() = 0;

  // Discovers the services and their characteristics; reads, writes and
  // subscriptions need it first.
  virtual QCoro::Task<std::vector<BleServiceInfo>> discoverServices() = 0;
  virtual QCoro::Task<QByteArray> read(QString service, QString characteristic) = 0;
  // Without a response the write completes once it is queued.
  virtual QCoro::Task<> write(QString service, QString characteristic, QByteArray value, BleWriteMode mode) = 0;
  // Turns notifications (or indications, when that is all the characteristic
  // offers) on; each changed value goes to `listener` until unsubscribe.
  virtual QCoro::Task<> subscribe(QString service, QString characteristic,
                                  std::function<void(const QByteArray&)> listener) = 0;
  virtual QCoro::Task<> unsubscribe(QString service, QString characteristic) = 0;
  // Closes the link; `onDisconnected` is called as for a dropped link.
  virtual void disconnect() = 0;
  virtual bool connected() const = 0;
  // Called once when the link ends, whichever side ended it.
  virtual void onDisconnected(std::function<void()> callback) = 0;
};

}  // namespace orvane::platform
