#pragma once

#include <optional>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/saved_camera.h"
#include "platform/services/ble/ble_central.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::camera {

// The Bluetooth choice for a saved camera: its make's remote over `device`
// (the device the lookup found, with its advertisement), built with
// `central`, which outlives the drivers. Refused with the text the link
// state shows: "Panasonic does not support BLE", "Olympus/OM System does
// not support BLE", the SnapBridge-only refusal for a Nikon whose model
// names such a body, and "camera not found over BLE" without a device.
SavedCameraConnector::Choice bleRemoteChoice(const SavedCamera& camera, platform::BleCentral& central,
                                             const std::optional<platform::BleScanResult>& device);

// The whole Bluetooth choice of a connect: the refusals of the make and
// model first, then findBleCamera over the bonded and advertising devices
// (listBleCameras), then the make's remote over the device found.
QCoro::Task<SavedCameraConnector::Choice> chooseBleRemote(SavedCamera camera, platform::BleCentral& central);

// The platform's record of a found device.
platform::BleDeviceInfo bleDeviceInfoOf(const platform::BleScanResult& device);

}  // namespace orvane::camera
