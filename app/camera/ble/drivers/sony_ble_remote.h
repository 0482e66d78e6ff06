#pragma once

#include <optional>

#include "camera/ble/drivers/ble_camera_remote.h"

namespace orvane::camera {

// A Sony body over Bluetooth LE, as its wireless remote commander talks to
// it: two-byte commands [0x01, code + 1] to press a button and [0x01, code]
// to release it on the command characteristic.
class SonyBleRemote : public BleCameraRemote {
 public:
  // Button codes: the half press, the full press, autofocus, movie.
  static constexpr int kFocusButton = 0x06;
  static constexpr int kShutterButton = 0x08;
  static constexpr int kAutofocusButton = 0x14;
  static constexpr int kMovieButton = 0x0e;
  static constexpr std::chrono::milliseconds kMovieHold{150};

  using BleCameraRemote::BleCameraRemote;

  CameraBrand brand() const override { return CameraBrand::sony; }

  // Pressed: focus then shutter down ([0x01, 0x07], [0x01, 0x09]);
  // released: shutter then focus up ([0x01, 0x08], [0x01, 0x06]).
  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;
  // [0x01, 0x15] on, [0x01, 0x14] off.
  QCoro::Task<> pressAutofocus(bool on) override;
  // The movie button pressed and released 150 ms apart: the body toggles.
  QCoro::Task<> setMovieRecord(bool recording) override;

 protected:
  std::string logPrefix() const override { return "ridizu[ble]: "; }
  std::string refusalSuffix() const override { return " over BLE is not supported"; }
  QCoro::Task<> pair(const std::vector<platform::BleServiceInfo>& services) override;

 private:
  // [0x01, code + 1] pressing, [0x01, code] releasing.
  QCoro::Task<> writeButton(int code, bool pressing);

  std::optional<BleWriteTarget> command_;
};

}  // namespace orvane::camera
