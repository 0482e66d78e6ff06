/*
 * Scans for Bluetooth LE devices and opens links to them by wrapping Qt's signals in awaitable
 * tasks. A scan leaves Qt's own record of each device in seen_, and connect looks the id up there,
 * so a scan has to finish before a device can be connected. Each wait uses one completer that
 * several signals may try to settle; the first one decides the outcome and later ones are ignored.
 * Once linked, the controller passes to a QtBleConnection.
 */
#include "platform/services/ble/qt_ble_central.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QTimer>
#include <memory>

#include "platform/core/completer.h"
#include "platform/services/ble/ble_error.h"
#include "platform/services/ble/qt_ble_connection.h"
#include "platform/services/ble/scoped_connections.h"

namespace orvane::platform {

namespace {

QString idOf(const QBluetoothDeviceInfo& info) {
  // Linux and Windows give an address; macOS hides it behind a device UUID.
  return info.address().isNull() ? info.deviceUuid().toString(QUuid::WithoutBraces) : info.address().toString();
}

// Causes that lie in the adapter, the platform or the permissions are told apart from a scan that
// merely failed, such as one with an input/output error.
BleErrorKind kindOfScanError(QBluetoothDeviceDiscoveryAgent::Error error) {
  switch (error) {
    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
    case QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError:
    case QBluetoothDeviceDiscoveryAgent::UnsupportedPlatformError:
    case QBluetoothDeviceDiscoveryAgent::UnsupportedDiscoveryMethod:
    case QBluetoothDeviceDiscoveryAgent::MissingPermissionsError: return BleErrorKind::adapterUnavailable;
    default: return BleErrorKind::operationFailed;
  }
}

BleDeviceInfo infoOf(const QBluetoothDeviceInfo& info) {
  BleDeviceInfo device{idOf(info), info.name(), info.rssi(), {}, {}};
  for (const QBluetoothUuid& uuid : info.serviceUuids()) device.serviceUuids.push_back(uuid.toString(QUuid::WithoutBraces));
  // Held in a local so that begin and end come from the same container.
  const auto data = info.manufacturerData();
  for (auto each = data.begin(); each != data.end(); ++each) device.manufacturerData[each.key()] = each.value();
  return device;
}

// Tests one bit instead of comparing the whole value, so devices that offer both classic and low
// energy Bluetooth are kept.
bool isLowEnergy(const QBluetoothDeviceInfo& info) {
  return (info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration) != 0;
}

}  // namespace

QCoro::Task<std::vector<BleDeviceInfo>> QtBleCentral::bondedDevices() { co_return std::vector<BleDeviceInfo>{}; }

QCoro::Task<std::vector<BleDeviceInfo>> QtBleCentral::scan(std::chrono::milliseconds duration, BleScanProgress progress) {
  // Asked first: without an adapter BlueZ's agent reports a plain
  // input/output error.
  if (QBluetoothLocalDevice::allDevices().isEmpty()) {
    throw BleError(BleErrorKind::adapterUnavailable, "Bluetooth scan: this machine has no Bluetooth adapter");
  }
  QBluetoothDeviceDiscoveryAgent agent;
  // Qt takes 0 as no time limit, so the duration has to be above 0 for the scan to end by itself.
  agent.setLowEnergyDiscoveryTimeout(static_cast<int>(duration.count()));
  Completer<void> done;
  QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::finished, [done] {
    // Completing twice is avoided here and in the error handler, whichever signal comes first.
    if (!done.isCompleted()) done.complete();
  });
  QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred,
                   [done, &agent](QBluetoothDeviceDiscoveryAgent::Error error) {
                     if (done.isCompleted()) return;
                     done.completeError(std::make_exception_ptr(
                         BleError(kindOfScanError(error), "Bluetooth scan: " + agent.errorString().toStdString())));
                   });
  if (progress) {
    // Each discovery rebuilds the full list, so progress receives all low energy devices so far
    // and not just the new one. seen_ is not filled here: connect knows these devices only after
    // the scan has ended.
    QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, [&agent, progress] {
      std::vector<BleDeviceInfo> sofar;
      for (const QBluetoothDeviceInfo& info : agent.discoveredDevices()) {
        if (isLowEnergy(info)) sofar.push_back(infoOf(info));
      }
      progress(sofar);
    });
  }
  agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
  co_await done;
  // Reached only when the scan succeeded; a failed scan throws above and leaves the earlier
  // records usable for connect.
  seen_.clear();
  std::vector<BleDeviceInfo> found;
  for (const QBluetoothDeviceInfo& info : agent.discoveredDevices()) {
    if (!isLowEnergy(info)) continue;
    BleDeviceInfo device = infoOf(info);
    // If an id occurs twice, emplace keeps the first record, while the returned list holds both.
    seen_.emplace(device.id, info);
    found.push_back(std::move(device));
  }
  co_return found;
}

QCoro::Task<std::unique_ptr<BleConnection>> QtBleCentral::connect(QString id, std::chrono::milliseconds timeout) {
  const auto device = seen_.find(id);
  if (device == seen_.end()) throw BleError(BleErrorKind::deviceNotFound, "Bluetooth device " + id.toStdString() + " was not seen");
  // Created without a parent, so the unique_ptr owns the controller; if the connect fails or times
  // out, leaving this function destroys it.
  std::unique_ptr<QLowEnergyController> controller(QLowEnergyController::createCentral(device->second));
  Completer<void> linked;
  const ScopedConnections waiting{QObject::connect(controller.get(), &QLowEnergyController::connected, [linked] {
    if (!linked.isCompleted()) linked.complete();
  }), QObject::connect(controller.get(), &QLowEnergyController::errorOccurred,
                       [linked, name = id.toStdString(), raw = controller.get()](QLowEnergyController::Error) {
                         if (linked.isCompleted()) return;
                         linked.completeError(std::make_exception_ptr(BleError(
                             BleErrorKind::connectFailed,
                             "Bluetooth connect to " + name + ": " + raw->errorString().toStdString())));
                       })};
  // The timer lives in this coroutine, so it is gone once connect returns and cannot fire into an
  // open connection.
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [linked, name = id.toStdString(), timeout] {
    if (linked.isCompleted()) return;
    linked.completeError(std::make_exception_ptr(BleError(
        BleErrorKind::connectFailed,
        "Bluetooth connect to " + name + ": no answer within " + std::to_string(timeout.count()) + " ms")));
  });
  limit.start(timeout);
  // Started only after the signals and the timer are in place, so that an immediate answer is not
  // missed.
  controller->connectToDevice();
  co_await linked;
  co_return std::make_unique<QtBleConnection>(std::move(controller), id);
}

// One instance, created on the first call, serves the whole process; that is how the devices seen
// by one caller's scan remain known to a later connect.
BleCentral& bleCentral() {
  static QtBleCentral central;
  return central;
}

}  // namespace orvane::platform
