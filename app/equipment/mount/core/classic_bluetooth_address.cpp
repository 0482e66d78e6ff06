/*
 * Tells classic Bluetooth ids from the others by their prefix and strips it once; an id without
 * the prefix comes back unchanged.
 */
#include "equipment/mount/core/classic_bluetooth_address.h"

namespace orvane::equipment {

bool isClassicBluetoothAddress(std::string_view deviceId) { return deviceId.starts_with(kClassicBluetoothPrefix); }

std::string classicBluetoothDeviceAddress(std::string_view deviceId) {
  if (!isClassicBluetoothAddress(deviceId)) return std::string(deviceId);
  return std::string(deviceId.substr(kClassicBluetoothPrefix.size()));
}

}  // namespace orvane::equipment
