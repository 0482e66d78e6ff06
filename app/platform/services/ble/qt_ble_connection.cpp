/*
 * Runs GATT operations over one open link, turning Qt's signals into awaitable tasks.
 * discoverServices has to come first: it fills services_, and find looks up there the service and
 * characteristic that read, write, subscribe and unsubscribe work on. Each operation connects its
 * signals, starts the request and then awaits a completer that the first matching answer or error
 * settles. Subscriptions outlive their call and are kept in listeners_. The end of the link, asked
 * for or not, passes through linkEnded, after which find and discovery refuse to work.
 */
#include "platform/services/ble/qt_ble_connection.h"

#include <QBluetoothLocalDevice>
#include <QLowEnergyDescriptor>

#include "platform/core/completer.h"
#include "platform/services/ble/ble_error.h"
#include "platform/services/ble/scoped_connections.h"

namespace orvane::platform {

namespace {

// The text form handed to callers; find turns the same text back into a QBluetoothUuid.
QString textOf(const QBluetoothUuid& uuid) { return uuid.toString(QUuid::WithoutBraces); }

BleGattProperties propertiesOf(QLowEnergyCharacteristic::PropertyTypes types) {
  BleGattProperties properties;
  properties.read = types.testFlag(QLowEnergyCharacteristic::Read);
  properties.write = types.testFlag(QLowEnergyCharacteristic::Write);
  properties.writeWithoutResponse = types.testFlag(QLowEnergyCharacteristic::WriteNoResponse);
  properties.notify = types.testFlag(QLowEnergyCharacteristic::Notify);
  properties.indicate = types.testFlag(QLowEnergyCharacteristic::Indicate);
  return properties;
}

// Wrapped as an exception_ptr because signal handlers cannot throw to the awaiting caller; the
// completer carries the error over.
std::exception_ptr serviceError(const QString& service, QLowEnergyService::ServiceError error) {
  return std::make_exception_ptr(BleError(BleErrorKind::operationFailed, "Bluetooth service " + service.toStdString() +
                                                                             " answered error " + std::to_string(error)));
}

// Client characteristic configuration values (Bluetooth Core, Vol 3, Part G, 3.3.3.3).
const QByteArray kNotificationsOn("\x01\x00", 2);
// The length is given because the text contains zero bytes: without it QByteArray would stop at
// the first one and drop the second byte. The value is little-endian, so 02 00 means 2.
const QByteArray kIndicationsOn("\x02\x00", 2);
const QByteArray kUpdatesOff("\x00\x00", 2);

}  // namespace

QtBleConnection::QtBleConnection(std::unique_ptr<QLowEnergyController> controller, QString remoteId)
    : controller_(std::move(controller)), remoteId_(std::move(remoteId)) {
  // The handler captures this, so the destructor has to cut the connection before the members go.
  QObject::connect(controller_.get(), &QLowEnergyController::disconnected, controller_.get(), [this] { linkEnded(); });
}

QtBleConnection::~QtBleConnection() {
  // The end of the link this destructor causes is not reported to the owner.
  QObject::disconnect(controller_.get(), nullptr, nullptr, nullptr);
  // Services first: they belong to the controller's link.
  services_.clear();
  // No signal has reached linkEnded since the disconnect above, so connected_ still tells whether
  // there is a link to close.
  if (connected_) controller_->disconnectFromDevice();
}

// Reached from Qt's signal and from disconnect; the flag makes sure the owner hears of the end
// once. It is cleared before the callback, so a callback that calls disconnect returns at once.
void QtBleConnection::linkEnded() {
  if (!connected_) return;
  connected_ = false;
  if (onDisconnected_) onDisconnected_();
}

void QtBleConnection::disconnect() {
  if (!connected_) return;
  controller_->disconnectFromDevice();
  // Called directly so that the state is up to date when disconnect returns. If Qt's signal has
  // already come, or comes later, one of the two calls finds connected_ false and does nothing.
  linkEnded();
}

// Throws in either case, with a kind that tells a closed link from a missing feature. The body has
// no co_await or co_return, so it is a plain function and the exception leaves the call itself,
// before anything is awaited.
QCoro::Task<int> QtBleConnection::requestMtu(int) {
  if (!connected_) throw BleError(BleErrorKind::disconnected, "Bluetooth link closed");
  // Qt Bluetooth negotiates the MTU itself on connecting and offers no
  // request; callers go on with the MTU it settled on.
  throw BleError(BleErrorKind::operationFailed,
                 "Bluetooth MTU request: not offered by this system (MTU " + std::to_string(controller_->mtu()) + ")");
}

// Asks the local adapter rather than the link, so it does not need connected_. No value means that
// the state is unknown, which is different from "not_bonded".
QCoro::Task<std::optional<QString>> QtBleConnection::bondState() {
  const QBluetoothAddress address = controller_->remoteAddress();
  if (address.isNull()) co_return std::nullopt;  // macOS hides addresses, and with them the pairing state
  switch (QBluetoothLocalDevice().pairingStatus(address)) {
    case QBluetoothLocalDevice::Paired:
    case QBluetoothLocalDevice::AuthorizedPaired: co_return QStringLiteral("bonded");
    case QBluetoothLocalDevice::Unpaired: co_return QStringLiteral("not_bonded");
  }
  co_return std::nullopt;
}

QCoro::Task<> QtBleConnection::createBond() {
  const QBluetoothAddress address = controller_->remoteAddress();
  if (address.isNull()) throw BleError(BleErrorKind::operationFailed, "Bluetooth bonding: the device has no address");
  // Has to live until the pairing ends, since its signals settle the wait; as a local of the
  // coroutine it survives the suspension.
  QBluetoothLocalDevice local;
  Completer<void> bonded;
  const ScopedConnections waiting{
      QObject::connect(&local, &QBluetoothLocalDevice::pairingFinished,
                       [bonded](const QBluetoothAddress&, QBluetoothLocalDevice::Pairing pairing) {
                         if (bonded.isCompleted()) return;
                         // Pairing can finish without a bond, so the signal alone is no success:
                         // the reported state decides.
                         if (pairing == QBluetoothLocalDevice::Unpaired) {
                           bonded.completeError(std::make_exception_ptr(
                               BleError(BleErrorKind::operationFailed, "Bluetooth bonding: the device did not bond")));
                         } else {
                           bonded.complete();
                         }
                       }),
      QObject::connect(&local, &QBluetoothLocalDevice::errorOccurred, [bonded](QBluetoothLocalDevice::Error error) {
        if (bonded.isCompleted()) return;
        bonded.completeError(std::make_exception_ptr(
            BleError(BleErrorKind::operationFailed, "Bluetooth bonding failed with error " + std::to_string(error))));
      })};
  // Requested after both signals are connected, so that a quick answer still finds its handler.
  local.requestPairing(address, QBluetoothLocalDevice::Paired);
  co_await bonded;
}

// Works in two steps: first the list of service UUIDs, then the details of one service after
// another. An error in either step ends the whole call; services completed before it stay in
// services_.
QCoro::Task<std::vector<BleServiceInfo>> QtBleConnection::discoverServices() {
  if (!connected_) throw BleError(BleErrorKind::disconnected, "Bluetooth link closed");
  {
    Completer<void> listed;
    const ScopedConnections waiting{
        QObject::connect(controller_.get(), &QLowEnergyController::discoveryFinished, [listed] {
          if (!listed.isCompleted()) listed.complete();
        }),
        QObject::connect(controller_.get(), &QLowEnergyController::errorOccurred, [listed, this](QLowEnergyController::Error) {
          if (listed.isCompleted()) return;
          listed.completeError(std::make_exception_ptr(BleError(
              BleErrorKind::operationFailed, "Bluetooth service discovery: " + controller_->errorString().toStdString())));
        })};
    controller_->discoverServices();
    co_await listed;
  }
  std::vector<BleServiceInfo> found;
  for (const QBluetoothUuid& uuid : controller_->services()) {
    std::unique_ptr<QLowEnergyService> service(controller_->createServiceObject(uuid));
    // Qt returns null for a service it cannot create an object for; such a service is left out of
    // the result.
    if (!service) continue;
    Completer<void> detailed;
    const ScopedConnections waiting{
        QObject::connect(service.get(), &QLowEnergyService::stateChanged, [detailed](QLowEnergyService::ServiceState state) {
          // The state also changes when the details start to load, so only the final state
          // completes the wait.
          if (state == QLowEnergyService::RemoteServiceDiscovered && !detailed.isCompleted()) detailed.complete();
        }),
        QObject::connect(service.get(), &QLowEnergyService::errorOccurred, [detailed, uuid](QLowEnergyService::ServiceError error) {
          if (!detailed.isCompleted()) detailed.completeError(serviceError(textOf(uuid), error));
        })};
    service->discoverDetails();
    co_await detailed;
    BleServiceInfo described{textOf(uuid), {}};
    for (const QLowEnergyCharacteristic& characteristic : service->characteristics()) {
      described.characteristics.push_back({textOf(characteristic.uuid()), propertiesOf(characteristic.properties())});
    }
    found.push_back(std::move(described));
    // Stored only once the details are in, so find does not meet a half-read service. Discovering
    // again replaces the object, and pointers taken from the old one are then invalid.
    services_[uuid] = std::move(service);
  }
  co_return found;
}

// The common gate of the operations below. It checks the link, then the service, then the
// characteristic, so the error kind names the first thing that is missing. The returned service
// pointer is borrowed: services_ keeps the ownership.
QtBleConnection::Target QtBleConnection::find(const QString& service, const QString& characteristic) const {
  if (!connected_) throw BleError(BleErrorKind::disconnected, "Bluetooth link closed");
  const auto found = services_.find(QBluetoothUuid(service));
  if (found == services_.end()) {
    throw BleError(BleErrorKind::serviceNotFound, "Bluetooth service " + service.toStdString() + " not discovered");
  }
  const QLowEnergyCharacteristic wanted = found->second->characteristic(QBluetoothUuid(characteristic));
  if (!wanted.isValid()) {
    throw BleError(BleErrorKind::characteristicNotFound,
                   "Bluetooth characteristic " + characteristic.toStdString() + " not in service " + service.toStdString());
  }
  return {found->second.get(), wanted};
}

QCoro::Task<QByteArray> QtBleConnection::read(QString service, QString characteristic) {
  const Target target = find(service, characteristic);
  // Refused here with a clear kind, before any request goes to the device.
  if (!target.characteristic.properties().testFlag(QLowEnergyCharacteristic::Read)) {
    throw BleError(BleErrorKind::notPermitted, "Bluetooth characteristic " + characteristic.toStdString() + " is not readable");
  }
  Completer<QByteArray> value;
  // The signal serves the whole service, so the UUID picks out the answer that belongs to this
  // characteristic.
  const QBluetoothUuid uuid = target.characteristic.uuid();
  const ScopedConnections waiting{
      QObject::connect(target.service, &QLowEnergyService::characteristicRead,
                       [value, uuid](const QLowEnergyCharacteristic& read, const QByteArray& bytes) {
                         if (read.uuid() == uuid && !value.isCompleted()) value.complete(bytes);
                       }),
      QObject::connect(target.service, &QLowEnergyService::errorOccurred, [value, service](QLowEnergyService::ServiceError error) {
        if (!value.isCompleted()) value.completeError(serviceError(service, error));
      })};
  // The request follows the connections, so that the answer cannot come before someone listens.
  target.service->readCharacteristic(target.characteristic);
  co_return co_await value;
}

QCoro::Task<> QtBleConnection::write(QString service, QString characteristic, QByteArray value, BleWriteMode mode) {
  const Target target = find(service, characteristic);
  // The two kinds of write are separate properties: a characteristic that offers only
  // WriteNoResponse refuses withResponse, and the reverse.
  const auto flag = mode == BleWriteMode::withResponse ? QLowEnergyCharacteristic::Write
                                                       : QLowEnergyCharacteristic::WriteNoResponse;
  if (!target.characteristic.properties().testFlag(flag)) {
    throw BleError(BleErrorKind::notPermitted, "Bluetooth characteristic " + characteristic.toStdString() +
                                                   " does not take this kind of write");
  }
  // The device confirms nothing in this mode and Qt emits no characteristicWritten, so waiting
  // would not end. The task finishes as soon as the write is handed to Qt.
  if (mode == BleWriteMode::withoutResponse) {
    target.service->writeCharacteristic(target.characteristic, value, QLowEnergyService::WriteWithoutResponse);
    co_return;
  }
  Completer<void> written;
  const QBluetoothUuid uuid = target.characteristic.uuid();
  const ScopedConnections waiting{
      QObject::connect(target.service, &QLowEnergyService::characteristicWritten,
                       [written, uuid](const QLowEnergyCharacteristic& done, const QByteArray&) {
                         if (done.uuid() == uuid && !written.isCompleted()) written.complete();
                       }),
      QObject::connect(target.service, &QLowEnergyService::errorOccurred, [written, service](QLowEnergyService::ServiceError error) {
        if (!written.isCompleted()) written.completeError(serviceError(service, error));
      })};
  target.service->writeCharacteristic(target.characteristic, value, QLowEnergyService::WriteWithResponse);
  co_await written;
}

// Switches updates on or off at the device and returns once the write is confirmed. The arguments
// are taken by value, so they stay valid while the coroutine is suspended.
QCoro::Task<> QtBleConnection::writeClientConfiguration(Target target, QByteArray value) {
  const QLowEnergyDescriptor configuration =
      target.characteristic.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
  if (!configuration.isValid()) {
    throw BleError(BleErrorKind::notPermitted,
                   "Bluetooth characteristic " + textOf(target.characteristic.uuid()).toStdString() + " has no configuration");
  }
  Completer<void> written;
  const QString service = textOf(target.service->serviceUuid());
  const ScopedConnections waiting{
      QObject::connect(target.service, &QLowEnergyService::descriptorWritten,
                       [written, configuration](const QLowEnergyDescriptor& done, const QByteArray&) {
                         // Compares the descriptor itself and not its UUID, because the
                         // configuration descriptors of all characteristics share one UUID.
                         if (done == configuration && !written.isCompleted()) written.complete();
                       }),
      QObject::connect(target.service, &QLowEnergyService::errorOccurred, [written, service](QLowEnergyService::ServiceError error) {
        if (!written.isCompleted()) written.completeError(serviceError(service, error));
      })};
  target.service->writeDescriptor(configuration, value);
  co_await written;
}

QCoro::Task<> QtBleConnection::subscribe(QString service, QString characteristic,
                                         std::function<void(const QByteArray&)> listener) {
  const Target target = find(service, characteristic);
  const auto properties = target.characteristic.properties();
  if (!properties.testFlag(QLowEnergyCharacteristic::Notify) && !properties.testFlag(QLowEnergyCharacteristic::Indicate)) {
    throw BleError(BleErrorKind::notPermitted, "Bluetooth characteristic " + characteristic.toStdString() +
                                                   " neither notifies nor indicates");
  }
  // Comes before the listener is registered: if the device refuses, the exception leaves
  // listeners_ unchanged. A characteristic with both properties gets notifications, so 01 00 is
  // written.
  co_await writeClientConfiguration(
      target, properties.testFlag(QLowEnergyCharacteristic::Notify) ? kNotificationsOn : kIndicationsOn);
  const QBluetoothUuid uuid = target.characteristic.uuid();
  // The key is built from Qt's UUIDs and not from the caller's text, so different spellings of a
  // UUID meet in one entry. A new entry holds an empty connection, which disconnect ignores; an
  // existing one is cut, so a second subscribe replaces the first listener.
  auto& slot = listeners_[{target.service->serviceUuid(), uuid}];
  QObject::disconnect(slot);
  slot = QObject::connect(target.service, &QLowEnergyService::characteristicChanged,
                          [uuid, listener = std::move(listener)](const QLowEnergyCharacteristic& changed, const QByteArray& bytes) {
                            // Changes of every characteristic in the service arrive here; the
                            // listener gets just its own.
                            if (changed.uuid() == uuid) listener(bytes);
                          });
}

QCoro::Task<> QtBleConnection::unsubscribe(QString service, QString characteristic) {
  const Target target = find(service, characteristic);
  const auto listener = listeners_.find({target.service->serviceUuid(), target.characteristic.uuid()});
  // Without a subscription nothing is written to the device, so a repeated unsubscribe does no
  // harm.
  if (listener == listeners_.end()) co_return;
  // The listener is cut and forgotten before the device is told, so it gets no more updates even
  // if the write below fails.
  QObject::disconnect(listener->second);
  listeners_.erase(listener);
  co_await writeClientConfiguration(target, kUpdatesOff);
}

}  // namespace orvane::platform
