/*
 * Checks which user message an error's text and its connection context select. Rules are tried in
 * order and the first match wins, so several rows carry text or flags that would fit more than one
 * rule and pin which comes first. The same text can lead to different messages depending on link,
 * make and the context flags.
 */
#include "camera/remote/core/camera_error_text.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using T = CameraErrorText;

TEST(CameraErrorText, TheFirstRuleThatFitsChoosesTheMessage) {
  const CameraErrorContext sonyWifi{CameraLink::wifi, CameraBrand::sony};
  const CameraErrorContext canonWifi{CameraLink::wifi, CameraBrand::canon};
  const CameraErrorContext ble{CameraLink::ble, CameraBrand::nikon};
  const CameraErrorContext usb{CameraLink::usb, CameraBrand::canon};
  // These contexts copy a base one and change a single flag, so a different result for the same
  // link comes from that flag.
  CameraErrorContext off = ble;
  off.bluetoothOff = true;
  CameraErrorContext notPaired = ble;
  notPaired.notPaired = true;
  // A Wi-Fi context with this flag set still gets the Bluetooth time-out message, as the "Timeout
  // waiting" row shows.
  CameraErrorContext library = canonWifi;
  library.bluetoothLibraryError = true;
  const struct {
    const char* error;
    CameraErrorContext context;
    T text;
  } cases[] = {
      {"CameraUsbStuckException: no answer", usb, T::usbStuck},
      {"CameraUsbStuckException after timed out", usb, T::usbStuck},  // before the time-out rule
      {"adapter off", off, T::bluetoothOff},
      {"peer removed pairing information", notPaired, T::blePairingLost},  // before not paired
      {"write failed (apple-code: 14 )", ble, T::blePairingLost},
      {"apple-code: 140", ble, T::connect},  // the code must end where the rule's does
      {"not paired", notPaired, T::bleNotPaired},
      {"Z 6: SnapBridge Bluetooth only", ble, T::nikonBleNoRemote},
      {"no ML-L7 pairing characteristic", ble, T::nikonBleNoRemote},
      {"InitCommandRequest rejected: 2", sonyWifi, T::sonyWifiRejected},
      {"InitCommandRequest rejected: 2", canonWifi, T::wifiRejected},
      {"SSHHostkeyError: key changed", sonyWifi, T::sonyWifiHostKeyChanged},
      {"camera not found over BLE", ble, T::bleNotFound},
      {"camera not found over BLE.", ble, T::connect},  // only the exact text
      {"connect timed out", ble, T::bleNoAnswer},
      {"Timeout waiting", library, T::bleNoAnswer},
      {"read TIMED OUT", usb, T::usbNoAnswer},
      {"no such device", usb, T::connect},
      {"socket refused", canonWifi, T::connect},
      {"Connection closed by camera", sonyWifi, T::sonyWifiUnstable},
      {"SSHChannelOpenError", sonyWifi, T::sonyWifiUnstable},
      {"connection closed by camera", canonWifi, T::wifiUnstable},
      {"timed out", canonWifi, T::wifiUnstable},  // a Wi-Fi time-out is a dropped session
      {"timed out", {}, T::wifiUnstable},
  };
  // Letter case does not matter for time-outs and closed connections: "read TIMED OUT" and both
  // spellings of "Connection closed" match. Text that fits no rule falls back to T::connect.
  for (const auto& c : cases) EXPECT_EQ(cameraErrorText(c.error, c.context), c.text) << c.error;
}

}  // namespace
}  // namespace orvane::camera
