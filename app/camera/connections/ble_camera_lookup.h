#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/connections/saved_camera.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::camera {

// The seen device that a saved Bluetooth camera stands for: the one whose id
// is the saved remote id; for a Nikon, when none has it, the one device
// named like the saved model (none when two or more are). None without a
// saved remote id.
std::optional<platform::BleDeviceRef> pickBleCamera(const SavedCamera& camera,
                                                    const std::vector<platform::BleDeviceRef>& seen);

// The wire-log note of one lookup: "BLE lookup " id " \"" model "\": " n
// " seen: " and the first 12 devices, each "\"" name "\" " id, joined ", ".
std::string bleLookupNote(const SavedCamera& camera, const std::vector<platform::BleDeviceRef>& seen);

// Lists the devices around (`scan`: the Bluetooth LE camera scan, 8 s unless
// given), writes the lookup note to the wire log and picks the saved
// camera's device. A scan that fails is logged and counts as no devices.
using BleCameraScan = std::function<QCoro::Task<std::vector<platform::BleScanResult>>()>;
QCoro::Task<std::optional<platform::BleDeviceRef>> findBleCamera(SavedCamera camera, BleCameraScan scan = {});

}  // namespace orvane::camera
