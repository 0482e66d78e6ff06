#pragma once

#include <optional>

#include "camera/ble/drivers/ble_camera_remote.h"

namespace orvane::camera {

// A Fujifilm body over Bluetooth LE: paired through the secure pairing
// service when bonded, else with the pairing token the camera advertises
// while it waits for a remote; then the shutter characteristic takes the
// button commands, each after [0x01, 0x00].
class FujifilmBleRemote : public BleCameraRemote {
 public:
  // Fujifilm's Bluetooth company identifier: its manufacturer data in the
  // advertisement carries the pairing token.
  static constexpr int kFujifilmCompanyId = 0x04d8;

  enum class Pairing { none, secure, token };

  using BleCameraRemote::BleCameraRemote;

  CameraBrand brand() const override { return CameraBrand::fuji; }
  Pairing pairing() const { return pairing_; }

  // Pressed [0x02, 0x00], released [0x00, 0x00].
  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;
  // On [0x03, 0x00], off [0x00, 0x00].
  QCoro::Task<> pressAutofocus(bool on) override;
  QCoro::Task<> setMovieRecord(bool recording) override;
  // The empty status, published; the camera is not asked.
  QCoro::Task<CameraStatus> readStatus() override;

 protected:
  std::string logPrefix() const override { return "ridizu[fuji-ble]: "; }
  std::string refusalSuffix() const override { return " over Fujifilm BLE is not supported"; }
  QCoro::Task<> pair(const std::vector<platform::BleServiceInfo>& services) override;

 private:
  // [0x01, 0x00], then the command, each through writeCommand.
  QCoro::Task<> writeShutter(QByteArray command);

  Pairing pairing_ = Pairing::none;
  std::optional<BleWriteTarget> shutter_;
};

}  // namespace orvane::camera
