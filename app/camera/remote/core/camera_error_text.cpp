/*
 * Picks the message for a failed connection by running ordered tests on the error text and its
 * context, where the first match wins. Named causes come before the general time-out tests, so
 * moving a test can change the message. Matching is case-sensitive until the lower-case copy is
 * made.
 */
#include "camera/remote/core/camera_error_text.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace orvane::camera {

namespace {

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// non-ASCII bytes can be.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

CameraErrorText cameraErrorText(std::string_view error, const CameraErrorContext& context) {
  using T = CameraErrorText;
  if (has(error, "CameraUsbStuckException")) return T::usbStuck;
  if (context.bluetoothOff) return T::bluetoothOff;
  // The space after 14 keeps longer codes such as 140 from matching.
  if (has(error, "peer removed pairing") || has(error, "apple-code: 14 ")) return T::blePairingLost;
  if (context.notPaired) return T::bleNotPaired;
  if (has(error, "SnapBridge Bluetooth only") || has(error, "ML-L7 pairing characteristic")) return T::nikonBleNoRemote;
  const bool sony = context.attemptBrand == CameraBrand::sony;
  if (has(error, "InitCommandRequest rejected: 2")) return sony ? T::sonyWifiRejected : T::wifiRejected;
  if (has(error, "SSHHostkeyError")) return T::sonyWifiHostKeyChanged;
  if (error == "camera not found over BLE") return T::bleNotFound;
  const std::string lower = lowerCase(error);
  const bool timedOut = has(lower, "timed out") || has(lower, "timeout");
  if (timedOut && (context.attemptLink == CameraLink::ble || context.bluetoothLibraryError)) return T::bleNoAnswer;
  if (timedOut && context.attemptLink == CameraLink::usb) return T::usbNoAnswer;
  // A time-out that neither rule above took, such as one over Wi-Fi, passes this test and counts
  // as an unstable session.
  if (!has(lower, "connection closed by camera") && !has(lower, "sshchannelopenerror") && !timedOut) return T::connect;
  return sony ? T::sonyWifiUnstable : T::wifiUnstable;
}

}  // namespace orvane::camera
