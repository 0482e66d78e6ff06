#pragma once

#include <optional>

#include "camera/ble/drivers/ble_camera_remote.h"
#include "platform/core/completer.h"

namespace orvane::camera {

// A Nikon body over Bluetooth LE, as the ML-L7 remote talks to it: a
// two-stage pairing on the pairing characteristic, then two-byte button
// commands on the shutter characteristic. Bodies that pair with SnapBridge
// only (the Z 8 and Z 9) are refused before and after discovery.
class NikonBleRemote : public BleCameraRemote {
 public:
  // How long each pairing stage waits for the body's answer.
  static constexpr std::chrono::milliseconds kPairingStageWait{15000};
  // The button commands: [command, 2 pressed or 0 released].
  static constexpr char kFocusCommand = 0x01;
  static constexpr char kShutterCommand = 0x02;

  using BleCameraRemote::BleCameraRemote;

  CameraBrand brand() const override { return CameraBrand::nikon; }

  // [0x02, 0x02] pressed, [0x02, 0x00] released.
  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;
  // [0x01, 0x02] on, [0x01, 0x00] off.
  QCoro::Task<> pressAutofocus(bool on) override;
  QCoro::Task<> setMovieRecord(bool recording) override;

 protected:
  std::string logPrefix() const override { return "ridizu[nikon-ble]: "; }
  std::string refusalSuffix() const override { return " over Nikon BLE is not supported"; }
  void checkBeforeConnect(const platform::BleDeviceInfo& device) const override;
  QCoro::Task<> pair(const std::vector<platform::BleServiceInfo>& services) override;
  void linkLost() override;

 private:
  // Writes one stage's request and answers the body's reply.
  QCoro::Task<QByteArray> pairingStage(const BleWriteTarget& target, char stage);
  QCoro::Task<> writeButton(char command, bool pressed);

  std::optional<BleWriteTarget> shutter_;
  std::optional<platform::Completer<QByteArray>> stageAnswer_;
};

// The refusal of a Nikon body that pairs with SnapBridge only.
CameraError snapBridgeOnlyNikonError();

}  // namespace orvane::camera
