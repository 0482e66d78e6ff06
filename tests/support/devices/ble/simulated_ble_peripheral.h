#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/completer.h"
#include "platform/services/ble/ble_gatt.h"
#include "support/devices/fault_switches.h"

namespace orvane::testing::devices {

class SimulatedBleConnection;
class SimulatedBleBackend;

// The central's end of a link to a peripheral, as the peripheral reaches it.
class SimulatedBleLink {
 public:
  virtual ~SimulatedBleLink() = default;
  // A value the peripheral sends; links pass it on only where it was enabled.
  virtual void deliverNotification(const QString& service, const QString& characteristic, const QByteArray& value) = 0;
  virtual void linkDropped() = 0;
};

// A Bluetooth LE peripheral for tests, since the machine has no adapter: a
// GATT table of services and characteristics with values, a handler of the
// central's writes, notifications, and the fault switches. A device's
// simulator (a camera remote, a focuser) fills the table from the device's
// published characteristics and answers in its write handler.
class SimulatedBlePeripheral {
 public:
  using WriteHandler = std::function<void(const QString& service, const QString& characteristic, const QByteArray&)>;

  SimulatedBlePeripheral(QString id, QString name) : id_(std::move(id)), name_(std::move(name)) {}

  const QString& id() const { return id_; }
  const QString& name() const { return name_; }
  // Whether scans see it.
  bool advertising = true;
  // What its advertisement carries besides the name.
  std::vector<QString> advertisedServices;
  std::map<int, QByteArray> manufacturerData;
  // Whether this computer is bonded with it: it is then listed by the
  // central's bondedDevices and connects without a scan.
  bool bonded = false;
  // The bond-state text the system reports; none where it does not tell.
  std::optional<QString> bondStateText() const {
    if (!reportsBondState) return std::nullopt;
    return bonded ? QStringLiteral("bonded") : QStringLiteral("not_bonded");
  }
  bool reportsBondState = true;
  // Whether a bond request succeeds; bonding sets `bonded`.
  bool acceptsBond = true;
  int bondRequests = 0;
  // Whether reads, writes and notifications need a bond first; without one
  // they are answered "insufficient authentication".
  bool requiresBond = false;
  // Whether it lets a central turn notifications on.
  bool acceptsNotifications = true;
  // The largest ATT MTU it accepts; 0 refuses MTU requests.
  int maxMtu = 247;
  int mtu = 23;
  // The next this many writes fail with an error answer; the link stays up.
  int failNextWrites = 0;

  // Adds a characteristic with its starting value; the service is added with
  // its first characteristic.
  void addCharacteristic(const QString& service, const QString& characteristic, platform::BleGattProperties properties,
                         QByteArray value = {});
  // Called with every write the central makes, after the value was stored.
  void onWrite(WriteHandler handler) { onWrite_ = std::move(handler); }
  void setValue(const QString& service, const QString& characteristic, QByteArray value);
  QByteArray value(const QString& service, const QString& characteristic) const;
  // Stores `value` and sends it to a central that subscribed to it.
  void notify(const QString& service, const QString& characteristic, QByteArray value);

  // Reads and acknowledged writes pass through these: garbage garbles a read
  // value, a stall holds answers until releaseStalled, a drop ends the link.
  FaultSwitches& faults() { return faults_; }
  void releaseStalled();
  // Ends the link now, as when the peripheral walks out of range.
  void dropLink();
  bool connected() const { return connection_ != nullptr; }

 private:
  friend class SimulatedBleConnection;
  friend class SimulatedBleBackend;
  struct Entry {
    platform::BleGattProperties properties;
    QByteArray value;
  };
  using Key = std::pair<QString, QString>;

  QString id_;
  QString name_;
  std::vector<platform::BleServiceInfo> services_;
  std::map<Key, Entry> table_;
  WriteHandler onWrite_;
  FaultSwitches faults_;
  std::vector<platform::Completer<QByteArray>> held_;
  SimulatedBleLink* connection_ = nullptr;
};

}  // namespace orvane::testing::devices
