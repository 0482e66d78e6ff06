#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>

#include "camera/camera_error.h"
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
  // Sets the magnifier's level (tenths), or its level and the magnified
  // point in the body's magnifier coordinates. Unsupported unless the body
  // reports a settable magnifier.
  virtual QCoro::Task<> setMagnifierLevel(std::int64_t level);
  virtual QCoro::Task<> setMagnifier(std::int64_t level, std::int64_t x, std::int64_t y);
};

inline QCoro::Task<> CameraLiveView::setMagnifierLevel(std::int64_t) {
  refuseUnsupportedOperation("setMagnifierLevel");
  co_return;
}

inline QCoro::Task<> CameraLiveView::setMagnifier(std::int64_t, std::int64_t, std::int64_t) {
  refuseUnsupportedOperation("setMagnifier");
  co_return;
}

}  // namespace orvane::camera
