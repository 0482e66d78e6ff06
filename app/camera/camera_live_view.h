#pragma once

#include <qcoro/qcorotask.h>

#include "camera/core/camera_magnifier_readings.h"

namespace orvane::camera {

// A camera that streams live view: JPEG frames on the driver's frame stream
// while it runs. Offered by a driver through CameraDriver::liveView().
class CameraLiveView {
 public:
  virtual ~CameraLiveView() = default;

  virtual QCoro::Task<> startLiveView() = 0;
  virtual QCoro::Task<> stopLiveView() = 0;
  // The body's live-view magnifier; empty when it has none.
  virtual CameraMagnifierReadings magnifierReadings() const { return {}; }
};

}  // namespace orvane::camera
