#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <vector>

#include "camera/core/camera_video_setting.h"

namespace orvane::camera {

// A camera whose movie settings the application reads and writes. Offered
// by a driver through CameraDriver::videoControl().
class CameraVideoControl {
 public:
  virtual ~CameraVideoControl() = default;

  // The movie settings the body reports, in its order; empty when none.
  virtual std::vector<CameraVideoSettingEntry> videoSettings() const = 0;
  virtual QCoro::Task<> setVideoSetting(CameraVideoSetting setting, std::int64_t value) = 0;
  // Asks the body for its movie settings again.
  virtual QCoro::Task<> rereadVideoSettings() = 0;
};

}  // namespace orvane::camera
