#pragma once

#include "camera/drivers/standard_ptp_camera_driver.h"

namespace orvane::camera {

// Nikon bodies over USB or Wi-Fi, through the standard PTP operations.
class NikonCameraDriver : public StandardPtpCameraDriver {
 public:
  explicit NikonCameraDriver(PtpTransportOpener openTransport)
      : StandardPtpCameraDriver(CameraBrand::nikon, "Nikon camera", std::move(openTransport)) {}
};

}  // namespace orvane::camera
