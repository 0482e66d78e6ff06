#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::camera {

// Asks for the permission to scan for and connect Bluetooth cameras before
// the add-camera flow searches; true when granted. A desktop grants it
// without asking.
QCoro::Task<bool> ensureBluetoothPermission();

}  // namespace orvane::camera
