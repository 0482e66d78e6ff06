/*
 * Completes at once with true; callers still await it as a task.
 */
#include "camera/ble/bluetooth_permission.h"

namespace orvane::camera {

QCoro::Task<bool> ensureBluetoothPermission() { co_return true; }

}  // namespace orvane::camera
