/*
 * Turns a switched-off adapter into an exception, so callers check no result.
 */
#include "camera/ble/core/ble_access.h"

#include "base/bluetooth_off.h"

namespace orvane::camera {

void ensureBluetoothOn(const BleAccess& access) {
  if (access.adapterOff()) throw base::BluetoothOffError();
}

}  // namespace orvane::camera
