/*
 * Keeps a peripheral's GATT data in two forms, services_ for discovery and table_ for lookups, and
 * pushes notifications and link drops to the attached connection. addCharacteristic fills both, so
 * setValue, value and notify accept just the pairs added through it.
 */
#include "support/devices/ble/simulated_ble_peripheral.h"

#include <algorithm>
#include <stdexcept>

#include "support/devices/ble/simulated_ble_connection.h"

namespace orvane::testing::devices {

void SimulatedBlePeripheral::addCharacteristic(const QString& service, const QString& characteristic,
                                               platform::BleGattProperties properties, QByteArray value) {
  auto known = std::find_if(services_.begin(), services_.end(), [&](const auto& each) { return each.uuid == service; });
  if (known == services_.end()) known = services_.insert(services_.end(), platform::BleServiceInfo{service, {}});
  // Add each pair once: a repeat replaces the table entry but lists the characteristic a second
  // time.
  known->characteristics.push_back({characteristic, properties});
  table_[{service, characteristic}] = {properties, std::move(value)};
}

void SimulatedBlePeripheral::setValue(const QString& service, const QString& characteristic, QByteArray value) {
  const auto found = table_.find({service, characteristic});
  if (found == table_.end()) throw std::logic_error("no characteristic " + characteristic.toStdString());
  found->second.value = std::move(value);
}

QByteArray SimulatedBlePeripheral::value(const QString& service, const QString& characteristic) const {
  const auto found = table_.find({service, characteristic});
  if (found == table_.end()) throw std::logic_error("no characteristic " + characteristic.toStdString());
  return found->second.value;
}

void SimulatedBlePeripheral::notify(const QString& service, const QString& characteristic, QByteArray value) {
  // Stored first, so a later read returns the value even when no central listens. An unknown
  // characteristic throws here, before anything is sent.
  setValue(service, characteristic, value);
  if (connection_) connection_->deliverNotification(service, characteristic, value);
}

void SimulatedBlePeripheral::releaseStalled() {
  std::vector<QByteArray> answers = faults_.release();
  // held_ is emptied before a wait resumes, since a resumed caller can issue a request that stalls
  // again. Waits and answers are paired by position.
  std::vector<platform::Completer<QByteArray>> waiting = std::exchange(held_, {});
  for (std::size_t i = 0; i < waiting.size() && i < answers.size(); ++i) waiting[i].complete(answers[i]);
}

void SimulatedBlePeripheral::dropLink() {
  if (connection_) connection_->linkDropped();
}

}  // namespace orvane::testing::devices
