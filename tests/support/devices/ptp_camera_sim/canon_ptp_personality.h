#pragma once

#include "support/devices/ptp_camera_sim/generic_ptp_personality.h"

namespace orvane::testing::devices {

// A Canon EOS body: its settings travel as records of the EOS event stream
// (EOS_GetEvent answers every property value and allowed list once the
// event mode is set, then only what changed), writes go through
// EOS_SetDevicePropValueEx, the shutter through EOS_RemoteReleaseOn/Off, and
// live view through EOS_GetViewFinderData blocks with a JPEG in block type 1.
class CanonPtpPersonality : public GenericPtpPersonality {
 public:
  std::string make() const override { return "canon"; }
  void setUp(PtpCameraEngine& camera) override;
  PtpSimReply answer(PtpCameraEngine& camera, const PtpSimOperation& operation) override;
  // Queues EOS_PropValueChanged (and EOS_AvailListChanged when the property
  // has a list) for the next EOS_GetEvent.
  void propertyChanged(PtpCameraEngine& camera, std::uint16_t code) override;
  // Writes a still and queues EOS_ObjectAddedEx between two camera status
  // records; on the continuous drive (1) with the exposure bracket on, the
  // bracket's shots.
  void captured(PtpCameraEngine& camera) override;
  // "evf-not-ready N": the next N live-view polls answer CanonEvfNotReady;
  // "canon-raw HEX": bytes for the next event batch as they are;
  // "canon-status N": an EOS_CameraStatusChanged record;
  // "canon-bracket-shots N": the frames of the body's exposure bracket (3).
  std::optional<std::string> control(PtpCameraEngine& camera, const std::vector<std::string>& words) override;

  // One EOS record: the size with its 8-byte header, the type, the payload.
  static QByteArray record(std::uint32_t type, const QByteArray& payload);

 protected:
  QByteArray deviceInfo(PtpCameraEngine& camera) const override;

 private:
  void queueValue(PtpCameraEngine& camera, std::uint16_t code);
  QByteArray viewFinderData(PtpCameraEngine& camera) const;

  QByteArray pendingRecords_;
  bool eventMode_ = false;
  int evfNotReady_ = 0;
  std::uint32_t zoom_ = 1;
  int bracketShots_ = 3;
};

}  // namespace orvane::testing::devices
