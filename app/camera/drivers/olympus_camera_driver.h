#pragma once

#include <cstdint>

#include "camera/drivers/standard_ptp_camera_driver.h"

namespace orvane::camera {

// OM System (Olympus) bodies over USB or Wi-Fi, through the standard PTP
// operations. Its ISO lives in a vendor property whose code differs between
// bodies; it starts at 0xD1C0.
class OlympusCameraDriver : public StandardPtpCameraDriver {
 public:
  static constexpr std::uint16_t kStartingIsoProperty = 0xD1C0;

  explicit OlympusCameraDriver(PtpTransportOpener openTransport)
      : StandardPtpCameraDriver(CameraBrand::olympus, "OM System camera", std::move(openTransport)) {}

  std::uint16_t isoPropertyCode() const { return isoPropertyCode_; }

 private:
  std::uint16_t isoPropertyCode_ = kStartingIsoProperty;
};

}  // namespace orvane::camera
