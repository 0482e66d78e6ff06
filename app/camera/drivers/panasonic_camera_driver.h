#pragma once

#include "camera/drivers/standard_ptp_camera_driver.h"

namespace orvane::camera {

// Panasonic bodies over USB or Wi-Fi, through the standard PTP operations.
class PanasonicCameraDriver : public StandardPtpCameraDriver {
 public:
  explicit PanasonicCameraDriver(PtpTransportOpener openTransport)
      : StandardPtpCameraDriver(CameraBrand::panasonic, "Panasonic camera", std::move(openTransport)) {}
};

}  // namespace orvane::camera
