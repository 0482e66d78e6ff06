#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

#include "camera/connections/camera_clock.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/saved_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "camera/ptp/host_camera_channel.h"
#include "common/l10n/app_localizations.h"
#include "platform/services/ble/ble_central.h"
#include "platform/services/ble/core/ble_scan_result.h"

namespace orvane::camera {

// The factory of the virtual camera over `rig`, named with the message
// "ridizu_virtual_camera" of `messages` (the viviz catalogue); it is
// connected over the link USB.
CameraDriverFactory virtualCameraFactory(std::shared_ptr<VirtualRig> rig, const common::AppLocalizations& messages,
                                         CameraClock& clock = loopCameraClock());

// How a saved camera's device is found: the host's USB cameras and the
// Bluetooth devices around. The process's own lookups unless a test gives
// others.
struct SavedCameraLookups {
  std::function<QCoro::Task<std::optional<UsbCameraHandle>>(HostCameraQuery)> findHostCamera;
  std::function<QCoro::Task<std::optional<platform::BleDeviceRef>>(SavedCamera)> findBleCamera;
  // The Bluetooth central of the remotes; the application's when none.
  platform::BleCentral* bleCentral = nullptr;
};

// Picks the factory for a saved camera by make and link: over USB the host
// camera it stands for ("camera not plugged in" without one), over Wi-Fi
// PTP/IP to its host ("missing host" without one), over Bluetooth the
// device it stands for ("camera not found over BLE"); Panasonic and OM
// System have no Bluetooth remote ("Panasonic does not support BLE",
// "Olympus/OM System does not support BLE"); the Bluetooth remotes of the
// other makes are built over `lookups.bleCentral`. A Sony body over Wi-Fi
// is reached with the access authentication saved for it.
QCoro::Task<SavedCameraConnector::Choice> chooseSavedCameraFactory(SavedCamera camera,
                                                                   SavedCameraLookups lookups = {});
SavedCameraConnector savedCameraConnector(SavedCameraLookups lookups = {});

// The Wi-Fi opener of a Nikon body: PTP/IP for the word "nikon"; the host
// is added to the paired hosts ("ridizu_nikon_wifi_paired_hosts") once it
// has answered.
QCoro::Task<std::shared_ptr<PtpTransport>> openNikonWifi(std::string host);

}  // namespace orvane::camera
