#pragma once

#include <optional>
#include <string_view>

#include "camera/core/camera_brand.h"
#include "camera/core/camera_link.h"

namespace orvane::camera {

// Which message tells the user why a camera connection failed.
enum class CameraErrorText {
  usbStuck,
  bluetoothOff,
  blePairingLost,
  bleNotPaired,
  nikonBleNoRemote,
  sonyWifiRejected,
  wifiRejected,
  sonyWifiHostKeyChanged,
  bleNotFound,
  bleNoAnswer,
  usbNoAnswer,
  connect,
  sonyWifiUnstable,
  wifiUnstable,
};

// What is known of the failure besides its text.
struct CameraErrorContext {
  std::optional<CameraLink> attemptLink;    // the link of the attempted camera
  std::optional<CameraBrand> attemptBrand;  // its make
  bool bluetoothOff = false;                // the error is Bluetooth being switched off
  bool notPaired = false;                   // the error is a missing Bluetooth pairing
  bool bluetoothLibraryError = false;       // the Bluetooth library raised it
};

// The first rule that fits the error's text: a stuck USB camera; Bluetooth
// off; a lost or missing pairing; a Nikon without a remote; a refused Wi-Fi
// handshake (Sony's own wording for a Sony); a changed SSH host key; a camera
// not found over Bluetooth; a time-out over Bluetooth or USB; a text naming
// none of the session-drop signs; else an unstable Wi-Fi session.
CameraErrorText cameraErrorText(std::string_view error, const CameraErrorContext& context);

}  // namespace orvane::camera
