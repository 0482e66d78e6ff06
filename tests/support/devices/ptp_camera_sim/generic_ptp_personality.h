#pragma once

#include "support/devices/ptp_camera_sim/ptp_camera_engine.h"

namespace orvane::testing::devices {

// A body that speaks the PTP standard only: DeviceInfo, the session,
// storage and objects, property descriptors and values, InitiateCapture
// with ObjectAdded and CaptureComplete. The vendor bodies derive from it and
// fall back to it for the standard operations.
class GenericPtpPersonality : public PtpCameraPersonality {
 public:
  std::string make() const override { return "generic"; }
  void setUp(PtpCameraEngine& camera) override;
  PtpSimReply answer(PtpCameraEngine& camera, const PtpSimOperation& operation) override;
  // Announces with the standard DevicePropChanged event.
  void propertyChanged(PtpCameraEngine& camera, std::uint16_t code) override;
  // Writes a JPEG still and sends ObjectAdded, then CaptureComplete.
  void captured(PtpCameraEngine& camera) override;
  std::optional<std::string> control(PtpCameraEngine& camera, const std::vector<std::string>& words) override;

 protected:
  // The DeviceInfo dataset of this make.
  virtual QByteArray deviceInfo(PtpCameraEngine& camera) const;
  // The standard operations this body answers.
  static std::vector<std::uint16_t> standardOperations();
  // SetDevicePropValue's checks and effect for a value already decoded.
  static std::uint16_t writeProperty(PtpCameraEngine& camera, std::uint16_t code, const QByteArray& data);

  static PtpSimReply respond(std::uint16_t code) { return {code, {}, std::nullopt}; }
  static PtpSimReply respondWithData(QByteArray data) { return {0x2001, {}, std::move(data)}; }
};

}  // namespace orvane::testing::devices
