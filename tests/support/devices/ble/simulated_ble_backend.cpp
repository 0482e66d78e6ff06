#include "support/devices/ble/simulated_ble_backend.h"

#include <algorithm>

#include "base/bluetooth_off.h"
#include "platform/services/ble/ble_error.h"

namespace orvane::testing::devices {

using platform::BleConnectionState;
using platform::BleError;
using platform::BleErrorKind;
using platform::BleUuid;

namespace {

BleError linkClosed() { return BleError(BleErrorKind::disconnected, "Bluetooth link closed"); }

BleUuid uuidOf(const QString& text) { return platform::bleUuid(text.toStdString()); }

platform::BleScanResult resultOf(const SimulatedBlePeripheral& peripheral) {
  platform::BleScanResult result{
      {peripheral.id().toStdString(), peripheral.name().toStdString()}, {}, {}, peripheral.name().toStdString()};
  for (const QString& uuid : peripheral.advertisedServices) result.serviceUuids.push_back(uuidOf(uuid));
  for (const auto& [company, bytes] : peripheral.manufacturerData) {
    for (const char byte : bytes) result.manufacturerData[company].push_back(static_cast<unsigned char>(byte));
  }
  return result;
}

}  // namespace

// The central's end of one id's link: its state stream, the characteristics
// whose notifications are on and their value streams.
struct SimulatedBleBackend::Link : SimulatedBleLink {
  explicit Link(QString linkId) : id(std::move(linkId)) {}
  ~Link() override {
    if (peripheral) peripheral->connection_ = nullptr;
  }

  void deliverNotification(const QString& service, const QString& characteristic, const QByteArray& value) override {
    const Key key{uuidOf(service).text, uuidOf(characteristic).text};
    if (!notifying.contains(key)) return;
    if (const auto stream = values.find(key); stream != values.end()) stream->second.add(value);
  }
  void linkDropped() override {
    if (!peripheral) return;
    std::exchange(peripheral, nullptr)->connection_ = nullptr;
    notifying.clear();
    states.add(BleConnectionState::disconnected);
  }
  SimulatedBlePeripheral& open() const {
    if (!peripheral) throw linkClosed();
    return *peripheral;
  }
  // The peripheral's handler of a central's write, after the value was stored.
  void written(const QString& service, const QString& characteristic, const QByteArray& value) const {
    open().setValue(service, characteristic, value);
    if (const auto handler = open().onWrite_) handler(service, characteristic, value);
  }
  const std::vector<platform::BleServiceInfo>& services() const { return open().services_; }
  void connectTo(std::shared_ptr<SimulatedBlePeripheral> to) {
    peripheral = std::move(to);
    peripheral->connection_ = this;
    states.add(BleConnectionState::connected);
  }
  void requireBond() const {
    if (open().requiresBond && !open().bonded) {
      throw BleError(BleErrorKind::operationFailed, "Bluetooth: insufficient authentication");
    }
  }

  QString id;
  std::shared_ptr<SimulatedBlePeripheral> peripheral;  // while connected
  platform::Stream<BleConnectionState> states;
  // Characteristics by their service and own UUID texts.
  using Key = std::pair<std::string, std::string>;
  std::set<Key> notifying;
  std::map<Key, platform::Stream<QByteArray>> values;
};

namespace {

using Link = SimulatedBleBackend::Link;

class Characteristic final : public platform::BleCharacteristic {
 public:
  Characteristic(std::shared_ptr<Link> link, QString service, QString uuid, platform::BleGattProperties gatt)
      : link_(std::move(link)),
        qService_(std::move(service)),
        qUuid_(std::move(uuid)),
        service_(uuidOf(qService_)),
        uuid_(uuidOf(qUuid_)),
        readable_(gatt.read),
        properties_{gatt.write, gatt.writeWithoutResponse, gatt.notify, gatt.indicate} {}

  const QString& deviceId() const override { return link_->id; }
  const BleUuid& serviceUuid() const override { return service_; }
  const BleUuid& uuid() const override { return uuid_; }
  const platform::BleCharacteristicProperties& properties() const override { return properties_; }

  QCoro::Task<QByteArray> read() override {
    link_->requireBond();
    if (!readable_)
      throw BleError(BleErrorKind::notPermitted, "Bluetooth characteristic " + uuid_.text + " is not readable");
    co_return link_->open().value(qService_, qUuid_);
  }
  QCoro::Task<> write(QByteArray value, bool withoutResponse) override {
    link_->requireBond();
    SimulatedBlePeripheral& peripheral = link_->open();
    if (!(withoutResponse ? properties_.writeWithoutResponse : properties_.write)) {
      throw BleError(BleErrorKind::notPermitted,
                     "Bluetooth characteristic " + uuid_.text + " does not take this kind of write");
    }
    if (peripheral.failNextWrites > 0) {
      --peripheral.failNextWrites;
      throw BleError(BleErrorKind::operationFailed, "Bluetooth write to " + uuid_.text + " answered an error");
    }
    link_->written(qService_, qUuid_, value);
    co_return;
  }
  QCoro::Task<> enableNotifications() override {
    link_->requireBond();
    if (!properties_.notify && !properties_.indicate) {
      throw BleError(BleErrorKind::notPermitted,
                     "Bluetooth characteristic " + uuid_.text + " neither notifies nor indicates");
    }
    if (!link_->open().acceptsNotifications) {
      throw BleError(BleErrorKind::operationFailed,
                     "Bluetooth characteristic " + uuid_.text + " refused notifications");
    }
    link_->notifying.insert({service_.text, uuid_.text});
    co_return;
  }
  platform::Stream<QByteArray> values() override { return link_->values[{service_.text, uuid_.text}]; }

 private:
  std::shared_ptr<Link> link_;
  QString qService_;
  QString qUuid_;
  BleUuid service_;
  BleUuid uuid_;
  bool readable_;
  platform::BleCharacteristicProperties properties_;
};

class Service final : public platform::BleService {
 public:
  Service(const std::shared_ptr<Link>& link, const platform::BleServiceInfo& info) : uuid_(uuidOf(info.uuid)) {
    for (const auto& characteristic : info.characteristics) {
      characteristics_.push_back(
          std::make_shared<Characteristic>(link, info.uuid, characteristic.uuid, characteristic.properties));
    }
  }
  const BleUuid& uuid() const override { return uuid_; }
  const std::vector<std::shared_ptr<platform::BleCharacteristic>>& characteristics() const override {
    return characteristics_;
  }

 private:
  BleUuid uuid_;
  std::vector<std::shared_ptr<platform::BleCharacteristic>> characteristics_;
};

class Device final : public platform::BleDevice {
 public:
  Device(std::shared_ptr<Link> link, std::shared_ptr<SimulatedBlePeripheral> peripheral,
         const SimulatedBleBackend& backend)
      : link_(std::move(link)), peripheral_(std::move(peripheral)), backend_(backend) {}

  const QString& id() const override { return link_->id; }
  QString name() const override { return peripheral_ ? peripheral_->name() : QString(); }

  QCoro::Task<> connect(std::chrono::milliseconds, int) override {
    if (backend_.adapterOff) throw base::BluetoothOffError();
    if (link_->peripheral) co_return;
    if (!peripheral_ || peripheral_->connected() || (!peripheral_->advertising && !peripheral_->bonded)) {
      throw BleError(BleErrorKind::connectFailed,
                     "Bluetooth connect to " + link_->id.toStdString() + ": the device does not answer");
    }
    link_->connectTo(peripheral_);
  }
  QCoro::Task<> disconnect() override {
    link_->linkDropped();
    co_return;
  }
  QCoro::Task<> createBond() override {
    SimulatedBlePeripheral& peripheral = link_->open();
    ++peripheral.bondRequests;
    if (!peripheral.acceptsBond)
      throw BleError(BleErrorKind::operationFailed, "Bluetooth bonding: the device did not bond");
    peripheral.bonded = true;
    co_return;
  }
  QCoro::Task<int> requestMtu() override {
    SimulatedBlePeripheral& peripheral = link_->open();
    if (peripheral.maxMtu <= 0) throw BleError(BleErrorKind::operationFailed, "Bluetooth MTU request refused");
    peripheral.mtu = std::min(platform::kBleDefaultMtu, peripheral.maxMtu);
    co_return peripheral.mtu;
  }
  QCoro::Task<QString> bondState() override {
    const std::optional<QString> state = peripheral_ ? peripheral_->bondStateText() : std::nullopt;
    if (!state) throw BleError(BleErrorKind::operationFailed, "Bluetooth bond state: not told by this system");
    co_return *state;
  }
  bool isConnected() const override { return link_->peripheral != nullptr; }
  platform::Stream<BleConnectionState> connectionState() override { return link_->states; }
  QCoro::Task<std::vector<std::shared_ptr<platform::BleService>>> discoverServices(
      std::vector<BleUuid> filter) override {
    std::vector<std::shared_ptr<platform::BleService>> services;
    for (const platform::BleServiceInfo& info : link_->services()) {
      if (!filter.empty() && std::find(filter.begin(), filter.end(), uuidOf(info.uuid)) == filter.end()) continue;
      services.push_back(std::make_shared<Service>(link_, info));
    }
    co_return services;
  }

 private:
  std::shared_ptr<Link> link_;
  std::shared_ptr<SimulatedBlePeripheral> peripheral_;
  const SimulatedBleBackend& backend_;
};

}  // namespace

SimulatedBleBackend::SimulatedBleBackend() = default;

SimulatedBleBackend::~SimulatedBleBackend() = default;

std::shared_ptr<SimulatedBlePeripheral> SimulatedBleBackend::peripheralFor(const QString& id) const {
  const auto found =
      std::find_if(peripherals_.begin(), peripherals_.end(), [&](const auto& each) { return each->id() == id; });
  return found == peripherals_.end() ? nullptr : *found;
}

std::shared_ptr<SimulatedBleBackend::Link> SimulatedBleBackend::linkFor(const QString& id) {
  auto& link = links_[id];
  if (!link) link = std::make_shared<Link>(id);
  return link;
}

QCoro::Task<bool> SimulatedBleBackend::isSupported() { co_return supported; }

QCoro::Task<bool> SimulatedBleBackend::isAdapterOff() { co_return adapterOff; }

QCoro::Task<std::vector<platform::BleScanResult>> SimulatedBleBackend::scan(std::chrono::milliseconds,
                                                                            platform::BleScanStop stop,
                                                                            platform::BleScanResults results) {
  ++scans_;
  heard_ = 0;
  if (adapterOff) throw base::BluetoothOffError();
  std::vector<platform::BleScanResult> seen;
  bool stopping = false;
  for (int round = 0; round < advertisementsPerScan && !stopping; ++round) {
    for (const auto& peripheral : peripherals_) {
      if (!peripheral->advertising) continue;
      // A stop asked for in one batch ends the scan before the next.
      if (stopping) break;
      ++heard_;
      const platform::BleScanResult result = resultOf(*peripheral);
      const auto known =
          std::find_if(seen.begin(), seen.end(), [&](const auto& each) { return each.device == result.device; });
      if (known == seen.end()) seen.push_back(result);
      if (results) results(seen);
      if (stop && stop(result)) stopping = true;
    }
  }
  co_return seen;
}

QCoro::Task<> SimulatedBleBackend::stopScan() {
  ++stopScans_;
  co_return;
}

QCoro::Task<std::vector<std::shared_ptr<platform::BleDevice>>> SimulatedBleBackend::bondedDevices() {
  std::vector<std::shared_ptr<platform::BleDevice>> bonded;
  for (const auto& peripheral : peripherals_) {
    if (peripheral->bonded) bonded.push_back(deviceForId(peripheral->id()));
  }
  co_return bonded;
}

QCoro::Task<std::vector<std::shared_ptr<platform::BleDevice>>> SimulatedBleBackend::connectedDevices() {
  std::vector<std::shared_ptr<platform::BleDevice>> connected;
  for (const auto& [id, link] : links_) {
    if (link->peripheral) connected.push_back(deviceForId(id));
  }
  co_return connected;
}

std::shared_ptr<platform::BleDevice> SimulatedBleBackend::deviceForId(const QString& id) {
  return std::make_shared<Device>(linkFor(id), peripheralFor(id), *this);
}

}  // namespace orvane::testing::devices
