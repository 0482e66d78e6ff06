#pragma once

#include <qcoro/qcorotask.h>

#include "camera/camera_brand.h"
#include "camera/camera_error.h"
#include "camera/drivers/core/camera_exposure_ranges.h"

namespace orvane::camera {

// One way of controlling a photographic camera: a maker's driver over PTP,
// or a Bluetooth remote. The connection manager holds drivers only through
// this; each driver opens its own transport, through the opener its factory
// gave it, when it connects. Failures throw CameraError.
class CameraDriver {
 public:
  virtual ~CameraDriver() = default;

  virtual CameraBrand brand() const = 0;
  // Opens the transport and the session with the body.
  virtual QCoro::Task<> connect() = 0;
  // Ends the session; operations then fail notConnected until connect.
  virtual QCoro::Task<> close() = 0;
  virtual bool connected() const = 0;
  // The body's shutter, aperture and ISO ranges as far as the driver has
  // learnt them; a driver that reads none reports none.
  virtual CameraExposureRanges exposureRanges() const { return {}; }
};

}  // namespace orvane::camera
