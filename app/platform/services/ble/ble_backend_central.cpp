#include "platform/services/ble/ble_backend_central.h"

#include "platform/core/async.h"
#include "platform/services/ble/ble_error.h"

namespace orvane::platform {

namespace {

std::string uuidText(const QString& uuid) { return expandBleUuid(uuid.toStdString()); }

BleDeviceInfo infoOf(const BleScanResult& result) {
  BleDeviceInfo info{QString::fromStdString(result.device.platformId),
                     QString::fromStdString(result.device.name.empty() ? result.advertisedName : result.device.name),
                     0,
                     {},
                     {}};
  for (const BleUuid& uuid : result.serviceUuids) info.serviceUuids.push_back(QString::fromStdString(uuid.text));
  for (const auto& [company, values] : result.manufacturerData) {
    QByteArray& bytes = info.manufacturerData[company];
    for (const int value : values) bytes.append(static_cast<char>(value));
  }
  return info;
}

std::vector<BleDeviceInfo> infosOf(const std::vector<BleScanResult>& results) {
  std::vector<BleDeviceInfo> infos;
  infos.reserve(results.size());
  for (const BleScanResult& result : results) infos.push_back(infoOf(result));
  return infos;
}

}  // namespace

BleBackendConnection::BleBackendConnection(std::shared_ptr<BleDevice> device) : device_(std::move(device)) {
  state_ = device_->connectionState().listen([this](BleConnectionState state) {
    if (state == BleConnectionState::disconnected) linkEnded();
  });
}

BleBackendConnection::~BleBackendConnection() {
  // The end of the link this destructor causes is not reported to the owner.
  onDisconnected_ = {};
  state_.remove();
  listeners_.clear();
  if (!ended_) runDetached(device_->disconnect());
}

void BleBackendConnection::linkEnded() {
  if (ended_) return;
  ended_ = true;
  listeners_.clear();
  if (onDisconnected_) onDisconnected_();
}

void BleBackendConnection::disconnect() {
  if (ended_) return;
  runDetached(device_->disconnect());
  linkEnded();
}

QCoro::Task<int> BleBackendConnection::requestMtu(int) {
  if (ended_) throw BleError(BleErrorKind::disconnected, "Bluetooth link closed");
  co_return co_await device_->requestMtu();
}

QCoro::Task<std::optional<QString>> BleBackendConnection::bondState() {
  try {
    co_return co_await device_->bondState();
  } catch (const BleError&) {
    co_return std::nullopt;
  }
}

QCoro::Task<> BleBackendConnection::createBond() { co_await device_->createBond(); }

QCoro::Task<std::vector<BleServiceInfo>> BleBackendConnection::discoverServices() {
  if (ended_) throw BleError(BleErrorKind::disconnected, "Bluetooth link closed");
  const std::vector<std::shared_ptr<BleService>> services = co_await device_->discoverServices();
  std::vector<BleServiceInfo> found;
  for (const auto& service : services) {
    services_.insert(service->uuid().text);
    BleServiceInfo described{QString::fromStdString(service->uuid().text), {}};
    for (const auto& characteristic : service->characteristics()) {
      characteristics_[{service->uuid().text, characteristic->uuid().text}] = characteristic;
      const BleCharacteristicProperties& p = characteristic->properties();
      // The backend keeps no read property: a driver reads what it knows readable.
      described.characteristics.push_back({QString::fromStdString(characteristic->uuid().text),
                                           {true, p.write, p.writeWithoutResponse, p.notify, p.indicate}});
    }
    found.push_back(std::move(described));
  }
  co_return found;
}

BleCharacteristic& BleBackendConnection::find(const QString& service, const QString& characteristic) const {
  if (ended_) throw BleError(BleErrorKind::disconnected, "Bluetooth link closed");
  const Key key{uuidText(service), uuidText(characteristic)};
  if (!services_.contains(key.first)) {
    throw BleError(BleErrorKind::serviceNotFound, "Bluetooth service " + service.toStdString() + " not discovered");
  }
  const auto found = characteristics_.find(key);
  if (found == characteristics_.end()) {
    throw BleError(BleErrorKind::characteristicNotFound, "Bluetooth characteristic " + characteristic.toStdString() +
                                                             " not in service " + service.toStdString());
  }
  return *found->second;
}

QCoro::Task<QByteArray> BleBackendConnection::read(QString service, QString characteristic) {
  co_return co_await find(service, characteristic).read();
}

QCoro::Task<> BleBackendConnection::write(QString service, QString characteristic, QByteArray value,
                                          BleWriteMode mode) {
  co_await find(service, characteristic).write(std::move(value), mode == BleWriteMode::withoutResponse);
}

QCoro::Task<> BleBackendConnection::subscribe(QString service, QString characteristic,
                                              std::function<void(const QByteArray&)> listener) {
  BleCharacteristic& target = find(service, characteristic);
  const BleCharacteristicProperties& properties = target.properties();
  if (!properties.notify && !properties.indicate) {
    throw BleError(BleErrorKind::notPermitted,
                   "Bluetooth characteristic " + characteristic.toStdString() + " neither notifies nor indicates");
  }
  // Listening first: a value sent right after notifications are on is not lost.
  listeners_[{uuidText(service), uuidText(characteristic)}] = target.values().listen(std::move(listener));
  co_await target.enableNotifications();
}

QCoro::Task<> BleBackendConnection::unsubscribe(QString service, QString characteristic) {
  find(service, characteristic);
  listeners_.erase({uuidText(service), uuidText(characteristic)});
  co_return;
}

QCoro::Task<std::vector<BleDeviceInfo>> BleBackendCentral::scan(std::chrono::milliseconds duration,
                                                                BleScanProgress progress) {
  BleScanResults results;
  if (progress) results = [progress](const std::vector<BleScanResult>& sofar) { progress(infosOf(sofar)); };
  const std::vector<BleScanResult> seen = co_await backend_.scan(duration, {}, std::move(results));
  co_return infosOf(seen);
}

QCoro::Task<std::vector<BleDeviceInfo>> BleBackendCentral::bondedDevices() {
  const std::vector<std::shared_ptr<BleDevice>> bonded = co_await backend_.bondedDevices();
  std::vector<BleDeviceInfo> infos;
  for (const auto& device : bonded) infos.push_back({device->id(), device->name(), 0, {}, {}});
  co_return infos;
}

QCoro::Task<std::unique_ptr<BleConnection>> BleBackendCentral::connect(QString id, std::chrono::milliseconds timeout) {
  std::shared_ptr<BleDevice> device = backend_.deviceForId(id);
  co_await device->connect(timeout);
  co_return std::make_unique<BleBackendConnection>(std::move(device));
}

BleCentral& bleCentral() {
  static BleBackendCentral central(bleBackend());
  return central;
}

}  // namespace orvane::platform
