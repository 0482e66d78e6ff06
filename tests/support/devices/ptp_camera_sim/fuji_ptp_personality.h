#pragma once

#include "support/devices/ptp_camera_sim/generic_ptp_personality.h"

namespace orvane::testing::devices {

// A Fujifilm body: its exposure settings are standard property descriptors
// with Fujifilm's data types, PC mode and priority mode are its own
// properties, and live view is an open capture whose frame, object
// 0x80000001, becomes ready after a few GetObjectInfo polls, is read with
// GetObject and consumed with DeleteObject.
class FujiPtpPersonality : public GenericPtpPersonality {
 public:
  std::string make() const override { return "fuji"; }
  void setUp(PtpCameraEngine& camera) override;
  PtpSimReply answer(PtpCameraEngine& camera, const PtpSimOperation& operation) override;
  // "fuji-frame-delay N": each live-view frame answers InvalidObjectHandle
  // to its first N GetObjectInfo polls (1 unless set).
  std::optional<std::string> control(PtpCameraEngine& camera, const std::vector<std::string>& words) override;

  bool captureOpen() const { return captureOpen_; }

 protected:
  QByteArray deviceInfo(PtpCameraEngine& camera) const override;

 private:
  PtpSimReply liveViewObject(PtpCameraEngine& camera, const PtpSimOperation& operation);

  bool captureOpen_ = false;
  int frameDelay_ = 1;
  int pollsLeft_ = 1;
  std::optional<PtpSimObject> frame_;
};

}  // namespace orvane::testing::devices
