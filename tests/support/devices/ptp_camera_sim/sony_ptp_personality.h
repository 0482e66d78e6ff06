#pragma once

#include <deque>

#include "support/devices/ptp_camera_sim/generic_ptp_personality.h"

namespace orvane::testing::devices {

// A Sony body with the SDIO extension: the three-phase SDIOConnect, the
// extended device info, every property in one GetAllDevicePropData data
// phase (data type, access bytes, current value and one or two allowed
// lists, or a range), property writes with SetControlDeviceA, buttons and
// dials with SetControlDeviceB, and stills held for the host: each capture
// counts a Sony_CapturedEvent and announces Sony_ObjectAdded for handle
// 0xFFFFC001, which GetObjectInfo, GetThumb and GetObject read oldest first.
// Live view is GetObject of 0xFFFFC002. A dial (shutter, aperture, ISO,
// drive) turns by the signed byte it is sent, in allowed values: towards
// the end of the list (shorter times, larger f-numbers) for positive steps.
// The focus near/far control takes a signed 16-bit step count in manual
// focus only (else AccessDenied) and moves the focus position by it.
class SonyPtpPersonality : public GenericPtpPersonality {
 public:
  std::string make() const override { return "sony"; }
  void setUp(PtpCameraEngine& camera) override;
  PtpSimReply answer(PtpCameraEngine& camera, const PtpSimOperation& operation) override;
  // Sony_DevicePropChanged, with no parameter.
  void propertyChanged(PtpCameraEngine& camera, std::uint16_t code) override;
  // One press: `burst` captures, each a JPEG (or an ARW and its JPEG); on a
  // continuous bracket drive the bracket's shot count.
  void captured(PtpCameraEngine& camera) override;
  // "sony-raw-jpeg 0|1", "sony-burst N", "sony-captured-event 0|1",
  // "sony-store-hidden 0|1", "sony-corrupt-next", "sony-range CODE MIN MAX
  // STEP" (the property's allowed values become a range, as on a dial),
  // "sony-hold-captures 0|1" (presses are counted only when delivered),
  // "sony-deliver-captures" (the held presses' captures now) and
  // "sony-focus-steps" (answers the focus steps taken, comma-separated).
  std::optional<std::string> control(PtpCameraEngine& camera, const std::vector<std::string>& words) override;

  // The GetAllDevicePropData data phase of the body's properties.
  QByteArray allProperties(PtpCameraEngine& camera) const;

 protected:
  QByteArray deviceInfo(PtpCameraEngine& camera) const override;

 private:
  PtpSimReply controlA(PtpCameraEngine& camera, std::uint16_t code, const QByteArray& data);
  PtpSimReply controlB(PtpCameraEngine& camera, std::uint16_t code, const QByteArray& data);
  PtpSimReply focusStep(PtpCameraEngine& camera, const QByteArray& data);
  PtpSimReply heldStill(PtpCameraEngine& camera, const PtpSimOperation& operation);
  // Steps a dial property by `steps` allowed values.
  bool stepDial(PtpCameraEngine& camera, std::uint16_t code, int steps);
  void updateHeldCount(PtpCameraEngine& camera);
  // The captures of one press.
  void shoot(PtpCameraEngine& camera);
  int shotsPerPress(PtpCameraEngine& camera) const;
  // Whether this body sends Sony_CapturedEvent: an ILCE-7RM3 does not,
  // unless a test says otherwise.
  bool sendsCapturedEvent(const PtpCameraEngine& camera) const;

  std::deque<PtpSimObject> held_;
  int sdioPhase_ = 0;
  bool rawAndJpeg_ = false;
  int burst_ = 1;
  std::optional<bool> capturedEvent_;
  bool storeHidden_ = false;
  bool corruptNext_ = false;
  bool holdCaptures_ = false;
  int heldPresses_ = 0;
  std::vector<int> focusSteps_;
};

}  // namespace orvane::testing::devices
