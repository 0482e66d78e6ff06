/*
 * Stops a connection attempt early by throwing BluetoothOffError when the adapter is off.
 */
#include "platform/services/ble/core/ble_access.h"

#include "base/bluetooth_off.h"

namespace orvane::platform {

void ensureBluetoothOn(const BleAccess& access) {
  if (access.adapterOff()) throw base::BluetoothOffError();
}

}  // namespace orvane::platform
