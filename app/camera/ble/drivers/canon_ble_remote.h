#pragma once

#include <optional>

#include "camera/ble/drivers/ble_camera_remote.h"
#include "platform/core/completer.h"

namespace orvane::camera {

// A Canon body over Bluetooth LE: as a Canon BR-E1 remote when the body
// offers that service, otherwise as a paired smart device, which
// introduces itself with canonRemoteIdentity and, on a body not yet bonded,
// waits up to 60 s for the camera to confirm the pairing.
class CanonBleRemote : public BleCameraRemote {
 public:
  static constexpr std::chrono::milliseconds kPairingWait{60000};
  // The pairing characteristic's answers.
  static constexpr int kPairingConfirmed = 4;
  static constexpr int kPairingRejected = 6;

  enum class Mode { none, brE1Remote, smartDevice };

  using BleCameraRemote::BleCameraRemote;

  CameraBrand brand() const override { return CameraBrand::canon; }
  Mode mode() const { return mode_; }

  // The shutter and autofocus buttons of the way the body works.
  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) override;
  QCoro::Task<> pressAutofocus(bool on) override;
  // Only as a BR-E1 remote; it records the flag in the status.
  QCoro::Task<> setMovieRecord(bool recording) override;

 protected:
  std::string logPrefix() const override { return "ridizu[canon-ble]: "; }
  std::string refusalSuffix() const override { return " over Canon BLE is not supported"; }
  QCoro::Task<> pair(const std::vector<platform::BleServiceInfo>& services) override;
  void linkLost() override;

 private:
  QCoro::Task<> pairAsSmartDevice(const std::vector<platform::BleServiceInfo>& services);
  void answerPairing(const QByteArray& value);

  Mode mode_ = Mode::none;
  std::optional<BleWriteTarget> control_;
  std::optional<platform::Completer<int>> pairingAnswer_;
};

}  // namespace orvane::camera
