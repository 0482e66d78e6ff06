#include "camera/ble/core/ble_access.h"

#include "camera/ble/core/bluetooth_off.h"

namespace orvane::camera {

void ensureBluetoothOn(const BleAccess& access) {
  if (access.adapterOff()) throw BluetoothOffError();
}

}  // namespace orvane::camera
