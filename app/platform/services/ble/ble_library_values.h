#pragma once

#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QList>
#include <QLowEnergyCharacteristic>
#include <vector>

#include "platform/services/ble/core/ble_adapter_state.h"
#include "platform/services/ble/core/ble_characteristic_properties.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::platform {

// How the Qt Bluetooth library's records read as this system's values.

// A device's remote identifier: its address where the system gives one, else
// (macOS) its device UUID.
QString bleLibraryDeviceId(const QBluetoothDeviceInfo& info);

// The scan result of one Low Energy device record: id, name, the advertised
// services expanded, the manufacturer data as byte values, the advertised name.
BleScanResult bleScanResultOf(const QBluetoothDeviceInfo& info);

// The Low Energy devices among `seen`, each once at its first place with its
// latest record (a scan reports a device again when its advertisement changes).
std::vector<BleScanResult> bleScanResultsOf(const QList<QBluetoothDeviceInfo>& seen);

// The write, write-without-response, notify and indicate flags.
BleCharacteristicProperties bleCharacteristicPropertiesOf(QLowEnergyCharacteristic::PropertyTypes types);

// The adapter's state: undetermined without a usable adapter, off when it is
// powered off, on otherwise.
BleAdapterState bleAdapterStateOf(bool adapterValid, QBluetoothLocalDevice::HostMode mode);

}  // namespace orvane::platform
