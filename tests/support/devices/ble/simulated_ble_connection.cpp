/*
 * Carries the central's GATT requests straight into the tables of a simulated peripheral. A
 * non-null peripheral_ means the link is up; linkDropped closes it for disconnect, for the
 * peripheral and for a dropping fault alike. discoverServices must run before a read, write or
 * subscription, because find reports services as missing until then. Read values and
 * acknowledgements go through answer, which can pass them on, hold them back or end the link
 * instead.
 */
#include "support/devices/ble/simulated_ble_connection.h"

#include <algorithm>

#include "platform/services/ble/ble_error.h"

namespace orvane::testing::devices {

using platform::BleError;
using platform::BleErrorKind;

namespace {

BleError linkClosed() { return BleError(BleErrorKind::disconnected, "Bluetooth link closed"); }

}  // namespace

// The id is taken from the member, since the parameter has been moved from by then. It is a copy,
// so remoteId still works after the link drops.
SimulatedBleConnection::SimulatedBleConnection(std::shared_ptr<SimulatedBlePeripheral> peripheral)
    : peripheral_(std::move(peripheral)), remoteId_(peripheral_->id()) {
  peripheral_->connection_ = this;
}

SimulatedBleConnection::~SimulatedBleConnection() {
  // After linkDropped peripheral_ is null, so destroying an old handle leaves a newer connection
  // to the same peripheral alone. onDisconnected_ is not called here.
  if (peripheral_) peripheral_->connection_ = nullptr;
}

QCoro::Task<int> SimulatedBleConnection::requestMtu(int mtu) {
  if (!peripheral_) throw linkClosed();
  if (peripheral_->maxMtu <= 0) throw BleError(BleErrorKind::operationFailed, "Bluetooth MTU request refused");
  // With maxMtu 247, a request for 512 gives 247 and one for 100 gives 100.
  peripheral_->mtu = std::min(mtu, peripheral_->maxMtu);
  co_return peripheral_->mtu;
}

QCoro::Task<std::optional<QString>> SimulatedBleConnection::bondState() {
  if (!peripheral_) throw linkClosed();
  co_return peripheral_->bondStateText();
}

QCoro::Task<> SimulatedBleConnection::createBond() {
  if (!peripheral_) throw linkClosed();
  ++peripheral_->bondRequests;
  if (!peripheral_->acceptsBond) throw BleError(BleErrorKind::operationFailed, "Bluetooth bonding: the device did not bond");
  peripheral_->bonded = true;
  co_return;
}

QCoro::Task<std::vector<platform::BleServiceInfo>> SimulatedBleConnection::discoverServices() {
  if (!peripheral_) throw linkClosed();
  discovered_ = true;
  std::vector<platform::BleServiceInfo> table = peripheral_->services_;  // a copy: co_return would move the member
  co_return table;
}

// Throws on a closed link, so callers may use peripheral_ once it has returned. A missing service
// is reported ahead of a missing characteristic. The reference points into the peripheral's own
// table, which is how write stores a value.
SimulatedBlePeripheral::Entry& SimulatedBleConnection::find(const QString& service, const QString& characteristic) {
  if (!peripheral_) throw linkClosed();
  const auto found = peripheral_->table_.find({service, characteristic});
  const bool knownService = discovered_ && std::any_of(peripheral_->services_.begin(), peripheral_->services_.end(),
                                                       [&](const auto& each) { return each.uuid == service; });
  if (!knownService) {
    throw BleError(BleErrorKind::serviceNotFound, "Bluetooth service " + service.toStdString() + " not discovered");
  }
  if (found == peripheral_->table_.end()) {
    throw BleError(BleErrorKind::characteristicNotFound,
                   "Bluetooth characteristic " + characteristic.toStdString() + " not in service " + service.toStdString());
  }
  return found->second;
}

void SimulatedBleConnection::requireBond() const {
  if (peripheral_->requiresBond && !peripheral_->bonded) {
    throw BleError(BleErrorKind::operationFailed, "Bluetooth: insufficient authentication");
  }
}

QCoro::Task<QByteArray> SimulatedBleConnection::answer(QByteArray bytes) {
  const bool stalled = peripheral_->faults_.stalled();
  const FaultSwitches::Outcome outcome = peripheral_->faults_.pass(bytes);
  if (outcome.dropLink) {
    linkDropped();
    throw linkClosed();
  }
  if (!stalled) co_return outcome.send;
  // The wait ends when releaseStalled completes the held copy or linkDropped fails it, so both
  // copies must share one state.
  platform::Completer<QByteArray> later;
  peripheral_->held_.push_back(later);
  co_return co_await later;
}

QCoro::Task<QByteArray> SimulatedBleConnection::read(QString service, QString characteristic) {
  const auto& entry = find(service, characteristic);
  // Must follow find, because requireBond uses peripheral_ without a null check.
  requireBond();
  if (!entry.properties.read) {
    throw BleError(BleErrorKind::notPermitted, "Bluetooth characteristic " + characteristic.toStdString() + " is not readable");
  }
  co_return co_await answer(entry.value);
}

QCoro::Task<> SimulatedBleConnection::write(QString service, QString characteristic, QByteArray value,
                                            platform::BleWriteMode mode) {
  auto& entry = find(service, characteristic);
  requireBond();
  const bool withResponse = mode == platform::BleWriteMode::withResponse;
  if (!(withResponse ? entry.properties.write : entry.properties.writeWithoutResponse)) {
    throw BleError(BleErrorKind::notPermitted, "Bluetooth characteristic " + characteristic.toStdString() +
                                                   " does not take this kind of write");
  }
  // The injected failure comes before the value is stored, so neither the table nor the write
  // handler sees the write.
  if (peripheral_->failNextWrites > 0) {
    --peripheral_->failNextWrites;
    throw BleError(BleErrorKind::operationFailed, "Bluetooth write to " + characteristic.toStdString() + " answered an error");
  }
  entry.value = value;
  // Keep what the handler needs: it may notify, or drop the link.
  const auto peripheral = peripheral_;
  if (peripheral->onWrite_) peripheral->onWrite_(service, characteristic, value);
  if (withResponse) {
    // The handler may have dropped the link: an acknowledged write then fails as disconnected,
    // while an unacknowledged one completes normally.
    if (!peripheral_) throw linkClosed();
    co_await answer({});
  }
}

QCoro::Task<> SimulatedBleConnection::subscribe(QString service, QString characteristic,
                                                std::function<void(const QByteArray&)> listener) {
  const auto& entry = find(service, characteristic);
  // Checked before the bond, unlike in read and write: a characteristic that cannot notify gives
  // notPermitted even when a bond is missing too.
  if (!entry.properties.notify && !entry.properties.indicate) {
    throw BleError(BleErrorKind::notPermitted, "Bluetooth characteristic " + characteristic.toStdString() +
                                                   " neither notifies nor indicates");
  }
  requireBond();
  if (!peripheral_->acceptsNotifications) {
    throw BleError(BleErrorKind::operationFailed,
                   "Bluetooth characteristic " + characteristic.toStdString() + " refused notifications");
  }
  listeners_[{service, characteristic}] = std::move(listener);
  co_return;
}

QCoro::Task<> SimulatedBleConnection::unsubscribe(QString service, QString characteristic) {
  // Called for its checks alone; removing a listener that was never set does nothing.
  find(service, characteristic);
  listeners_.erase({service, characteristic});
  co_return;
}

void SimulatedBleConnection::deliverNotification(const QString& service, const QString& characteristic,
                                                 const QByteArray& value) {
  const auto listener = listeners_.find({service, characteristic});
  if (listener != listeners_.end()) listener->second(value);
}

void SimulatedBleConnection::disconnect() { linkDropped(); }

void SimulatedBleConnection::linkDropped() {
  if (!peripheral_) return;
  // Cleared first, so a nested call returns at once and connected() is already false for the code
  // run below. The local pointer keeps the peripheral alive until the end.
  const auto peripheral = std::exchange(peripheral_, nullptr);
  peripheral->connection_ = nullptr;
  listeners_.clear();
  // The released answers are discarded, because the requests waiting for them fail below instead.
  peripheral->faults_.release();
  for (auto& waiting : std::exchange(peripheral->held_, {})) waiting.completeError(std::make_exception_ptr(linkClosed()));
  // Comes last, so the callback finds the link closed on both sides.
  if (onDisconnected_) onDisconnected_();
}

}  // namespace orvane::testing::devices
