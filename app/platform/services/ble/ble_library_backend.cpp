/*
 * Scans for Bluetooth LE devices, connects to them and exchanges characteristic values through Qt
 * Bluetooth, turning its signals into awaitable tasks. One shared BleLibraryLink per remote
 * identifier ties the steps together: a scan stores the device record there, connect gives it a
 * controller, and discoverServices adds the services whose characteristics are then read, written
 * or listened to. A scan beforehand is optional, but discovery needs an open link. The waits share
 * one pattern: create a Completer, attach the signal handlers that complete it, send the request,
 * then co_await the answer.
 */
#include "platform/services/ble/ble_library_backend.h"

#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QTimer>
#include <algorithm>

#include "base/bluetooth_off.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/services/ble/ble_error.h"
#include "platform/services/ble/ble_library_values.h"
#include "platform/services/ble/core/ble_scan_batches.h"
#include "platform/services/ble/scoped_connections.h"

namespace orvane::platform {

// What is kept for one remote identifier: the latest scan's record of it and
// the open link with its detailed services and value streams.
struct BleLibraryLink {
  explicit BleLibraryLink(QString remoteId) : id(std::move(remoteId)) {}
  ~BleLibraryLink() {
    // Services first: they belong to the controller's link.
    services.clear();
    // The controller is declared before `states` and so is destroyed after it. Cutting its signals
    // here keeps a late disconnected signal from running a handler that writes to a stream already
    // gone.
    if (controller) QObject::disconnect(controller.get(), nullptr, nullptr, nullptr);
  }

  QString id;
  // Empty until a scan has found the identifier; recordFor() then builds a record from `id`
  // instead.
  std::optional<QBluetoothDeviceInfo> seen;
  std::unique_ptr<QLowEnergyController> controller;
  // Changed only by the controller's connected and disconnected signals, so it follows the real
  // link and not the requests made.
  bool connected = false;
  Stream<BleConnectionState> states;
  // Owns the Qt services by service UUID. Characteristics refer to them through a QPointer, which
  // turns null once an entry is cleared or replaced.
  std::map<QBluetoothUuid, std::unique_ptr<QLowEnergyService>> services;
  // Keyed by service UUID, then characteristic UUID. An entry exists only once values() has been
  // called for that pair, and it stays across reconnects.
  std::map<std::pair<QBluetoothUuid, QBluetoothUuid>, Stream<QByteArray>> values;
};

namespace {

// Waits of a scan beyond its own time-out before it is stopped.
constexpr std::chrono::milliseconds kScanGrace{2000};

// Client characteristic configuration values (Bluetooth Core, Vol 3, Part G, 3.3.3.3).
const QByteArray kNotificationsOn("\x01\x00", 2);
// The low byte comes first, so this is 0x0002. The length is given because a plain C string would
// end at the zero byte and leave one byte.
const QByteArray kIndicationsOn("\x02\x00", 2);

const std::string kRefusedStart = "ridizu[ble]: setNotifyValue(true) refused for ";

// Asks the default adapter anew on each call, so a switch made by the user meanwhile is seen.
// Without a usable adapter the state is undetermined, which bleAdapterRefuses() lets pass.
BleAdapterState currentAdapterState() {
  const QBluetoothLocalDevice local;
  return bleAdapterStateOf(local.isValid(), local.hostMode());
}

// Both sides of the filter comparison in discoverServices() are BleUuid values, so Qt's UUIDs are
// converted here before they are compared or handed out.
BleUuid uuidOf(const QBluetoothUuid& uuid) { return bleUuid(uuid.toString(QUuid::WithoutBraces).toStdString()); }

// Separates errors that mean the adapter, platform or permission is missing from failures of the
// scan itself. An input/output error, for example, falls to the default and becomes
// operationFailed.
BleErrorKind kindOfScanError(QBluetoothDeviceDiscoveryAgent::Error error) {
  switch (error) {
    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
    case QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError:
    case QBluetoothDeviceDiscoveryAgent::UnsupportedPlatformError:
    case QBluetoothDeviceDiscoveryAgent::UnsupportedDiscoveryMethod:
    case QBluetoothDeviceDiscoveryAgent::MissingPermissionsError:
      return BleErrorKind::adapterUnavailable;
    default:
      return BleErrorKind::operationFailed;
  }
}

// Returns the error instead of throwing it, because it is made inside signal handlers:
// completeError() carries it to the coroutine, where co_await throws it.
std::exception_ptr serviceError(const BleUuid& service, QLowEnergyService::ServiceError error) {
  return std::make_exception_ptr(BleError(
      BleErrorKind::operationFailed, "Bluetooth service " + service.text + " answered error " + std::to_string(error)));
}

// Fails a wait on `service` when its link ends, which leaves the service invalid.
template <typename T>
QMetaObject::Connection failWhenLinkEnds(QLowEnergyService* service, Completer<T> waiting) {
  // The handler holds its own copy of the completer, and the connection is returned so that the
  // caller can keep it with the others of the same wait. States other than InvalidService are
  // ordinary progress and are ignored.
  return QObject::connect(service, &QLowEnergyService::stateChanged, [waiting](QLowEnergyService::ServiceState state) {
    if (state != QLowEnergyService::InvalidService || waiting.isCompleted()) return;
    waiting.completeError(std::make_exception_ptr(BleError(BleErrorKind::disconnected, "Bluetooth link closed")));
  });
}

// Qt Bluetooth negotiates the MTU itself on connecting and offers no request.
[[noreturn]] int refuseMtuRequest() {
  throw BleError(BleErrorKind::operationFailed, "Bluetooth MTU request: not offered by this system");
}

// Uses the same kind and text as failWhenLinkEnds(), so a caller sees one error whether the link
// ended before the request or during it.
[[noreturn]] void linkClosed() { throw BleError(BleErrorKind::disconnected, "Bluetooth link closed"); }

// The record Qt connects by: the scan's, else one made from the identifier.
QBluetoothDeviceInfo recordFor(const BleLibraryLink& link) {
  if (link.seen) return *link.seen;
  // An identifier that does not parse as an address gives a null address and is then read as a
  // device UUID. This mirrors bleLibraryDeviceId(), which writes one or the other.
  const QBluetoothAddress address(link.id);
  if (!address.isNull()) return QBluetoothDeviceInfo(address, QString(), 0);
  return QBluetoothDeviceInfo(QBluetoothUuid(link.id), QString(), 0);
}

}  // namespace

// The UUIDs and properties are copied out so that they can still be told after the Qt service is
// gone. `uuid_` and `properties_` are read from `qtCharacteristic_`, so that member must stay
// declared before them.
BleLibraryCharacteristic::BleLibraryCharacteristic(std::shared_ptr<BleLibraryLink> link, QLowEnergyService* service,
                                                   QLowEnergyCharacteristic characteristic)
    : link_(std::move(link)),
      qtService_(service),
      qtServiceUuid_(service->serviceUuid()),
      qtCharacteristic_(std::move(characteristic)),
      service_(uuidOf(service->serviceUuid())),
      uuid_(uuidOf(qtCharacteristic_.uuid())),
      properties_(bleCharacteristicPropertiesOf(qtCharacteristic_.properties())) {}

const QString& BleLibraryCharacteristic::deviceId() const { return link_->id; }

QCoro::Task<QByteArray> BleLibraryCharacteristic::read() {
  // A service of an ended link is gone; a new link has services of its own.
  if (!link_->connected || qtService_.isNull()) linkClosed();
  // Completed by whichever comes first: the value, a service error or the end of the link. The
  // handlers test isCompleted() since more than one of these signals can arrive.
  Completer<QByteArray> value;
  const QBluetoothUuid uuid = qtCharacteristic_.uuid();
  const ScopedConnections waiting{
      QObject::connect(qtService_, &QLowEnergyService::characteristicRead,
                       [value, uuid](const QLowEnergyCharacteristic& read, const QByteArray& bytes) {
                         // The signal belongs to the whole service, so a value read from another
                         // of its characteristics must not complete this wait.
                         if (read.uuid() == uuid && !value.isCompleted()) value.complete(bytes);
                       }),
      QObject::connect(qtService_, &QLowEnergyService::errorOccurred,
                       [value, service = service_](QLowEnergyService::ServiceError error) {
                         if (!value.isCompleted()) value.completeError(serviceError(service, error));
                       }),
      failWhenLinkEnds(qtService_.data(), value)};
  // Sent only after the handlers are attached, so that no answer can come before someone listens.
  qtService_->readCharacteristic(qtCharacteristic_);
  co_return co_await value;
}

QCoro::Task<> BleLibraryCharacteristic::write(QByteArray value, bool withoutResponse) {
  // A service of an ended link is gone; a new link has services of its own.
  if (!link_->connected || qtService_.isNull()) linkClosed();
  if (withoutResponse) {
    // Qt emits no characteristicWritten for this mode, so a wait would have nothing to end it. The
    // task finishes once the value is handed to Qt, which says nothing about its arrival.
    qtService_->writeCharacteristic(qtCharacteristic_, value, QLowEnergyService::WriteWithoutResponse);
    co_return;
  }
  Completer<void> written;
  const QBluetoothUuid uuid = qtCharacteristic_.uuid();
  const ScopedConnections waiting{
      QObject::connect(qtService_, &QLowEnergyService::characteristicWritten,
                       [written, uuid](const QLowEnergyCharacteristic& done, const QByteArray&) {
                         if (done.uuid() == uuid && !written.isCompleted()) written.complete();
                       }),
      QObject::connect(qtService_, &QLowEnergyService::errorOccurred,
                       [written, service = service_](QLowEnergyService::ServiceError error) {
                         if (!written.isCompleted()) written.completeError(serviceError(service, error));
                       }),
      failWhenLinkEnds(qtService_.data(), written)};
  // The peripheral acknowledges this mode, and the task ends only with that acknowledgement, a
  // service error or the end of the link.
  qtService_->writeCharacteristic(qtCharacteristic_, value, QLowEnergyService::WriteWithResponse);
  co_await written;
}

QCoro::Task<> BleLibraryCharacteristic::enableNotifications() {
  // A service of an ended link is gone; a new link has services of its own.
  if (!link_->connected || qtService_.isNull()) linkClosed();
  const QLowEnergyDescriptor configuration =
      qtCharacteristic_.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
  // Stays false when the characteristic has no configuration descriptor, which leads straight to
  // the logged refusal.
  bool accepted = false;
  if (configuration.isValid()) {
    Completer<bool> answered;
    const ScopedConnections waiting{
        QObject::connect(qtService_, &QLowEnergyService::descriptorWritten,
                         [answered, configuration](const QLowEnergyDescriptor& done, const QByteArray&) {
                           if (done == configuration && !answered.isCompleted()) answered.complete(true);
                         }),
        QObject::connect(qtService_, &QLowEnergyService::errorOccurred,
                         [answered](QLowEnergyService::ServiceError) {
                           // An error completes the wait with false instead of throwing, so a
                           // refused write is only logged. The end of the link still throws,
                           // through failWhenLinkEnds().
                           if (!answered.isCompleted()) answered.complete(false);
                         }),
        failWhenLinkEnds(qtService_.data(), answered)};
    // A characteristic offering both kinds gets notifications; indications are asked for only when
    // notify is absent.
    qtService_->writeDescriptor(configuration, properties_.notify ? kNotificationsOn : kIndicationsOn);
    accepted = co_await answered;
  }
  if (!accepted) logLine(kRefusedStart + shortBleUuid(uuid_));
}

// Looking up the key creates the stream when there is none, and the characteristicChanged handler
// of discoverServices() delivers only to existing streams. Call this before enableNotifications(),
// or the first values may be dropped.
Stream<QByteArray> BleLibraryCharacteristic::values() {
  return link_->values[{qtServiceUuid_, qtCharacteristic_.uuid()}];
}

// Needs a service whose details are already discovered, because characteristics() has nothing to
// list before that. Each characteristic shares the link and so keeps the record alive.
BleLibraryService::BleLibraryService(const std::shared_ptr<BleLibraryLink>& link, QLowEnergyService* service)
    : uuid_(uuidOf(service->serviceUuid())) {
  for (const QLowEnergyCharacteristic& characteristic : service->characteristics()) {
    characteristics_.push_back(std::make_shared<BleLibraryCharacteristic>(link, service, characteristic));
  }
}

BleLibraryDevice::BleLibraryDevice(std::shared_ptr<BleLibraryLink> link) : link_(std::move(link)) {}

const QString& BleLibraryDevice::id() const { return link_->id; }

QString BleLibraryDevice::name() const { return link_->seen ? link_->seen->name() : QString(); }

// Returns at once on an open link; otherwise it builds a new controller and waits for its
// connected signal, its error or the time-out, whichever is first.
QCoro::Task<> BleLibraryDevice::connect(std::chrono::milliseconds timeout, int) {
  if (bleAdapterRefuses(currentAdapterState())) throw base::BluetoothOffError();
  // A copy held by the coroutine keeps the record alive while it waits, even if this device object
  // is destroyed meanwhile.
  const std::shared_ptr<BleLibraryLink> link = link_;
  if (link->connected) co_return;
  // Services of the previous link must go before their controller is replaced. Characteristics
  // handed out earlier then find a null service and report a closed link instead of using the new
  // one.
  link->services.clear();
  link->controller.reset(QLowEnergyController::createCentral(recordFor(*link)));
  QLowEnergyController* controller = link->controller.get();
  // The lasting handlers take a plain pointer: the link owns the controller that holds them, so a
  // shared pointer would form a cycle and the link would never be freed.
  BleLibraryLink* record = link.get();
  // Attached before the waiting handler below. Qt calls handlers in the order of connection, so
  // `connected` is already true when the waiting caller resumes.
  QObject::connect(controller, &QLowEnergyController::connected, controller, [record] {
    record->connected = true;
    record->states.add(BleConnectionState::connected);
  });
  QObject::connect(controller, &QLowEnergyController::disconnected, controller, [record] {
    record->connected = false;
    record->states.add(BleConnectionState::disconnected);
  });
  Completer<void> linked;
  const std::string name = link->id.toStdString();
  const ScopedConnections waiting{
      QObject::connect(controller, &QLowEnergyController::connected,
                       [linked] {
                         if (!linked.isCompleted()) linked.complete();
                       }),
      QObject::connect(
          controller, &QLowEnergyController::errorOccurred, [linked, name, controller](QLowEnergyController::Error) {
            if (linked.isCompleted()) return;
            linked.completeError(std::make_exception_ptr(
                BleError(BleErrorKind::connectFailed,
                         "Bluetooth connect to " + name + ": " + controller->errorString().toStdString())));
          })};
  QTimer limit;
  limit.setSingleShot(true);
  // With a timeout of 5000 ms and no signal by then, the wait fails with "no answer within 5000
  // ms". A signal that came first leaves nothing to do here.
  QObject::connect(&limit, &QTimer::timeout, [linked, name, timeout] {
    if (linked.isCompleted()) return;
    linked.completeError(std::make_exception_ptr(
        BleError(BleErrorKind::connectFailed,
                 "Bluetooth connect to " + name + ": no answer within " + std::to_string(timeout.count()) + " ms")));
  });
  limit.start(timeout);
  controller->connectToDevice();
  co_await linked;
}

QCoro::Task<> BleLibraryDevice::disconnect() {
  // Only requests the end of the link. `connected` changes when the disconnected signal arrives,
  // so isConnected() may still be true when this task finishes; connectionState() tells the
  // moment.
  if (link_->controller) link_->controller->disconnectFromDevice();
  co_return;
}

QCoro::Task<> BleLibraryDevice::createBond() {
  // Works without a scan too when the identifier itself is an address. Pairing goes by address, so
  // a device known only by a UUID is refused.
  const QBluetoothAddress address = recordFor(*link_).address();
  if (address.isNull()) throw BleError(BleErrorKind::operationFailed, "Bluetooth bonding: the device has no address");
  // Emits the signals waited for below, so it has to live until the wait is over; as a local of
  // the coroutine it does.
  QBluetoothLocalDevice local;
  Completer<void> bonded;
  const ScopedConnections waiting{
      QObject::connect(&local, &QBluetoothLocalDevice::pairingFinished,
                       [bonded](const QBluetoothAddress&, QBluetoothLocalDevice::Pairing pairing) {
                         if (bonded.isCompleted()) return;
                         // Pairing can finish without a bond, which Qt reports as Unpaired and
                         // which fails the task. Paired and AuthorizedPaired both count as
                         // success.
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
  local.requestPairing(address, QBluetoothLocalDevice::Paired);
  co_await bonded;
}

// The co_return makes this a coroutine, so the refusal reaches the caller through the task and not
// from the call itself.
QCoro::Task<int> BleLibraryDevice::requestMtu() { co_return refuseMtuRequest(); }

QCoro::Task<QString> BleLibraryDevice::bondState() {
  const QBluetoothAddress address = recordFor(*link_).address();
  if (address.isNull()) {
    throw BleError(BleErrorKind::operationFailed, "Bluetooth bond state: not told for a device without an address");
  }
  const QBluetoothLocalDevice::Pairing pairing = QBluetoothLocalDevice().pairingStatus(address);
  co_return pairing == QBluetoothLocalDevice::Unpaired ? QStringLiteral("not_bonded") : QStringLiteral("bonded");
}

bool BleLibraryDevice::isConnected() const { return link_->connected; }

// The stream belongs to the link, so it carries on over reconnects and is the one for all device
// objects of the same identifier.
Stream<BleConnectionState> BleLibraryDevice::connectionState() { return link_->states; }

// Works in two stages: the controller first lists the service UUIDs, then each wanted service is
// opened and its details are discovered, one after another. An error in either stage ends the
// whole call.
QCoro::Task<std::vector<std::shared_ptr<BleService>>> BleLibraryDevice::discoverServices(std::vector<BleUuid> filter) {
  const std::shared_ptr<BleLibraryLink> link = link_;
  if (!link->connected) linkClosed();
  QLowEnergyController* controller = link->controller.get();
  // The list is fetched once per link. A later call, perhaps with another filter, skips to opening
  // the services.
  if (controller->state() != QLowEnergyController::DiscoveredState) {
    Completer<void> listed;
    const ScopedConnections waiting{
        QObject::connect(controller, &QLowEnergyController::discoveryFinished,
                         [listed] {
                           if (!listed.isCompleted()) listed.complete();
                         }),
        QObject::connect(controller, &QLowEnergyController::errorOccurred,
                         [listed, controller](QLowEnergyController::Error) {
                           if (listed.isCompleted()) return;
                           listed.completeError(std::make_exception_ptr(
                               BleError(BleErrorKind::operationFailed,
                                        "Bluetooth service discovery: " + controller->errorString().toStdString())));
                         }),
        QObject::connect(controller, &QLowEnergyController::disconnected, [listed] {
          if (!listed.isCompleted()) {
            listed.completeError(
                std::make_exception_ptr(BleError(BleErrorKind::disconnected, "Bluetooth link closed")));
          }
        })};
    controller->discoverServices();
    co_await listed;
  }
  std::vector<std::shared_ptr<BleService>> found;
  for (const QBluetoothUuid& uuid : controller->services()) {
    // An empty filter admits all services. With one UUID in the filter on a device with five
    // services, the other four are skipped before any request is sent for them.
    if (!filter.empty() && std::find(filter.begin(), filter.end(), uuidOf(uuid)) == filter.end()) continue;
    std::unique_ptr<QLowEnergyService> service(controller->createServiceObject(uuid));
    if (!service) continue;
    Completer<void> detailed;
    const BleUuid serviceUuid = uuidOf(uuid);
    const ScopedConnections waiting{
        QObject::connect(service.get(), &QLowEnergyService::stateChanged,
                         [detailed](QLowEnergyService::ServiceState state) {
                           if (state == QLowEnergyService::RemoteServiceDiscovered && !detailed.isCompleted()) {
                             detailed.complete();
                           }
                         }),
        QObject::connect(service.get(), &QLowEnergyService::errorOccurred,
                         [detailed, serviceUuid](QLowEnergyService::ServiceError error) {
                           if (!detailed.isCompleted()) detailed.completeError(serviceError(serviceUuid, error));
                         })};
    // Characteristics and descriptors become available only when the service reaches
    // RemoteServiceDiscovered, the state the handler above waits for.
    service->discoverDetails();
    co_await detailed;
    BleLibraryLink* record = link.get();
    // The service is also the context object, so the handler ends with it. The plain `record`
    // pointer holds because the link owns the service.
    QObject::connect(service.get(), &QLowEnergyService::characteristicChanged, service.get(),
                     [record, uuid](const QLowEnergyCharacteristic& changed, const QByteArray& bytes) {
                       // Values nobody asked for are dropped.
                       const auto stream = record->values.find({uuid, changed.uuid()});
                       if (stream != record->values.end()) stream->second.add(bytes);
                     });
    // Must come before the move below, after which service.get() would be null.
    found.push_back(std::make_shared<BleLibraryService>(link, service.get()));
    // Replaces the service object of an earlier discovery under the same UUID. Characteristics
    // from that discovery then answer as for a closed link, so callers should use the newest
    // result.
    link->services[uuid] = std::move(service);
  }
  co_return found;
}

BleLibraryBackend::BleLibraryBackend() = default;

BleLibraryBackend::~BleLibraryBackend() = default;

std::shared_ptr<BleLibraryLink> BleLibraryBackend::linkFor(const QString& id) {
  // A reference into the map, so that a link made for a new identifier is stored there. Entries
  // are not removed while the backend lives, which lets devices for one identifier share a single
  // link.
  auto& link = links_[id];
  if (!link) link = std::make_shared<BleLibraryLink>(id);
  return link;
}

// Counts adapters that are present, including one that is powered off; isAdapterOff() tells that
// case apart.
QCoro::Task<bool> BleLibraryBackend::isSupported() { co_return !QBluetoothLocalDevice::allDevices().isEmpty(); }

// False without a usable adapter as well, since an undetermined state does not refuse.
QCoro::Task<bool> BleLibraryBackend::isAdapterOff() { co_return bleAdapterRefuses(currentAdapterState()); }

QCoro::Task<std::vector<BleScanResult>> BleLibraryBackend::scan(std::chrono::milliseconds timeout, BleScanStop stop,
                                                                BleScanResults results) {
  if (bleAdapterRefuses(currentAdapterState())) throw base::BluetoothOffError();
  // Asked first: without an adapter BlueZ's agent reports a plain input/output error.
  if (QBluetoothLocalDevice::allDevices().isEmpty()) {
    throw BleError(BleErrorKind::adapterUnavailable, "Bluetooth scan: this machine has no Bluetooth adapter");
  }
  QBluetoothDeviceDiscoveryAgent agent;
  // A QPointer, so it turns null by itself when the agent goes at the end of this coroutine, and
  // stopScan() then does nothing.
  scanning_ = &agent;
  agent.setLowEnergyDiscoveryTimeout(static_cast<int>(timeout.count()));
  Completer<void> done;
  BleScanBatches batches(std::move(stop), std::move(results));
  const auto onBatch = [&agent, &batches](const QBluetoothDeviceInfo& info) {
    // Records without the Low Energy flag are left out, as bleScanResultsOf() does for the full
    // list.
    if ((info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration) == 0) return;
    // Hands over the one new or changed record together with all results so far; a true answer
    // asks for the scan to end.
    if (batches.take({bleScanResultOf(info)}, bleScanResultsOf(agent.discoveredDevices()))) {
      // Stops the agent from the event loop, not from within its own signal. With the agent as
      // context, the call is dropped if the agent is gone by then.
      QTimer::singleShot(0, &agent, [&agent] { agent.stop(); });
    }
  };
  const ScopedConnections waiting{
      QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::finished,
                       [done] {
                         if (!done.isCompleted()) done.complete();
                       }),
      QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::canceled,
                       [done] {
                         if (!done.isCompleted()) done.complete();
                       }),
      QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred,
                       [done, &agent](QBluetoothDeviceDiscoveryAgent::Error error) {
                         if (done.isCompleted()) return;
                         done.completeError(std::make_exception_ptr(
                             BleError(kindOfScanError(error), "Bluetooth scan: " + agent.errorString().toStdString())));
                       }),
      batches.wanted() ? QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, onBatch)
                       : QMetaObject::Connection(),
      batches.wanted() ? QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated,
                                          [onBatch](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) {
                                            onBatch(info);
                                          })
                       : QMetaObject::Connection()};
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&agent, done] {
    agent.stop();
    // Completes the wait directly, so the scan ends here even if stopping brings no further
    // signal.
    if (!done.isCompleted()) done.complete();
  });
  // A backstop for an agent that does not end by itself: a timeout of 10000 ms gives a limit of
  // 12000 ms.
  limit.start(timeout + kScanGrace);
  agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
  co_await done;
  // Remembers the records so that connect(), name() and the bonding calls can use them later. A
  // failed scan throws at the co_await above and records nothing.
  for (const QBluetoothDeviceInfo& info : agent.discoveredDevices()) linkFor(bleLibraryDeviceId(info))->seen = info;
  co_return bleScanResultsOf(agent.discoveredDevices());
}

QCoro::Task<> BleLibraryBackend::stopScan() {
  // The stop leads to the canceled signal, which lets the waiting scan() return what it has found.
  if (scanning_) scanning_->stop();
  co_return;
}

QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> BleLibraryBackend::bondedDevices() {
  co_return std::vector<std::shared_ptr<BleDevice>>{};
}

// Goes through this backend's own records, so a link opened by another program is not listed.
QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> BleLibraryBackend::connectedDevices() {
  std::vector<std::shared_ptr<BleDevice>> devices;
  for (const auto& [id, link] : links_) {
    if (link->connected) devices.push_back(std::make_shared<BleLibraryDevice>(link));
  }
  co_return devices;
}

// Contacts nothing and accepts an identifier no scan has seen, creating an empty record for it.
std::shared_ptr<BleDevice> BleLibraryBackend::deviceForId(const QString& id) {
  return std::make_shared<BleLibraryDevice>(linkFor(id));
}

}  // namespace orvane::platform
