/*
 * Translates Qt Bluetooth's device records, characteristic flags and adapter mode into the types
 * the Bluetooth LE code works with. The functions keep no state; a list of scan results is built
 * from single ones, with the device identifier deciding which records belong together.
 */
#include "platform/services/ble/ble_library_values.h"

#include <map>

namespace orvane::platform {

QString bleLibraryDeviceId(const QBluetoothDeviceInfo& info) {
  return info.address().isNull() ? info.deviceUuid().toString(QUuid::WithoutBraces) : info.address().toString();
}

BleScanResult bleScanResultOf(const QBluetoothDeviceInfo& info) {
  BleScanResult result;
  result.device = {bleLibraryDeviceId(info).toStdString(), info.name().toStdString()};
  for (const QBluetoothUuid& uuid : info.serviceUuids()) {
    result.serviceUuids.push_back(bleUuid(uuid.toString(QUuid::WithoutBraces).toStdString()));
  }
  for (const quint16 company : info.manufacturerIds()) {
    const QByteArray bytes = info.manufacturerData(company);
    std::vector<int>& values = result.manufacturerData[company];
    // Plain char can be signed: without the cast the byte 0xFF could become -1 instead of 255.
    for (const char byte : bytes) values.push_back(static_cast<unsigned char>(byte));
  }
  result.advertisedName = info.name().toStdString();
  return result;
}

std::vector<BleScanResult> bleScanResultsOf(const QList<QBluetoothDeviceInfo>& seen) {
  std::vector<BleScanResult> results;
  std::map<std::string, std::size_t> places;
  for (const QBluetoothDeviceInfo& info : seen) {
    if ((info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration) == 0) continue;
    BleScanResult result = bleScanResultOf(info);
    // A known identifier keeps its old index. For records A, B, A2, where A2 repeats A's
    // identifier, the third emplace fails and yields place 0, so the result is A2, B.
    const auto [place, first] = places.emplace(result.device.platformId, results.size());
    if (first) {
      results.push_back(std::move(result));
    } else {
      results[place->second] = std::move(result);
    }
  }
  return results;
}

BleCharacteristicProperties bleCharacteristicPropertiesOf(QLowEnergyCharacteristic::PropertyTypes types) {
  // The values fill the struct by position, so this order must match its fields.
  return {types.testFlag(QLowEnergyCharacteristic::Write), types.testFlag(QLowEnergyCharacteristic::WriteNoResponse),
          types.testFlag(QLowEnergyCharacteristic::Notify), types.testFlag(QLowEnergyCharacteristic::Indicate)};
}

BleAdapterState bleAdapterStateOf(bool adapterValid, QBluetoothLocalDevice::HostMode mode) {
  // The mode means nothing without a valid adapter, so validity is tested first.
  if (!adapterValid) return BleAdapterState::undetermined;
  return mode == QBluetoothLocalDevice::HostPoweredOff ? BleAdapterState::off : BleAdapterState::on;
}

}  // namespace orvane::platform
