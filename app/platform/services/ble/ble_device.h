#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/stream.h"
#include "platform/services/ble/core/ble_characteristic_properties.h"
#include "platform/services/ble/core/ble_uuid.h"

namespace orvane::platform {

enum class BleConnectionState { connected, disconnected };

inline constexpr int kBleDefaultMtu = 512;

// One characteristic of a discovered service. Calls run on the UI loop and
// fail with the backend's errors (BleError, PlatformError, MissingPluginError).
class BleCharacteristic {
 public:
  virtual ~BleCharacteristic() = default;

  virtual const QString& deviceId() const = 0;
  virtual const BleUuid& serviceUuid() const = 0;
  virtual const BleUuid& uuid() const = 0;
  virtual const BleCharacteristicProperties& properties() const = 0;

  virtual QCoro::Task<QByteArray> read() = 0;
  // Without a response the write completes once it is queued.
  virtual QCoro::Task<> write(QByteArray value, bool withoutResponse) = 0;
  // Turns on notifications; the values then arrive on values().
  virtual QCoro::Task<> enableNotifications() = 0;
  // The values the peripheral sends; a listener sees only those after it listened.
  virtual Stream<QByteArray> values() = 0;
};

// One service found by discovery, with its characteristics.
class BleService {
 public:
  virtual ~BleService() = default;

  virtual const BleUuid& uuid() const = 0;
  virtual const std::vector<std::shared_ptr<BleCharacteristic>>& characteristics() const = 0;
};

// A handle to one Bluetooth LE peripheral by its id. Making one does no I/O;
// handles with the same id reach the same peripheral.
class BleDevice {
 public:
  virtual ~BleDevice() = default;

  virtual const QString& id() const = 0;
  // The name the system knows for it; empty when none.
  virtual QString name() const = 0;

  virtual QCoro::Task<> connect(std::chrono::milliseconds timeout, int mtu = kBleDefaultMtu) = 0;
  virtual QCoro::Task<> disconnect() = 0;
  virtual QCoro::Task<> createBond() = 0;
  // The MTU the peer accepted.
  virtual QCoro::Task<int> requestMtu() = 0;
  // The system's bond-state text.
  virtual QCoro::Task<QString> bondState() = 0;
  // The last known state; no I/O.
  virtual bool isConnected() const = 0;
  // The link's state changes from now on.
  virtual Stream<BleConnectionState> connectionState() = 0;
  // The services, limited to `filter` where the backend can limit discovery.
  virtual QCoro::Task<std::vector<std::shared_ptr<BleService>>> discoverServices(std::vector<BleUuid> filter = {}) = 0;
};

}  // namespace orvane::platform
