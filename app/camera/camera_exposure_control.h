#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "camera/camera_error.h"
#include "camera/drivers/core/camera_exposure_ranges.h"

namespace orvane::camera {

// A camera whose exposure the application sets: ISO, shutter speed and
// aperture with the brand's own codes, and for the PTP drivers the raw
// focus, exposure and drive modes (refused by a body that has none).
// Offered by a driver through CameraDriver::exposureControl().
class CameraExposureControl {
 public:
  virtual ~CameraExposureControl() = default;

  virtual QCoro::Task<> setIso(std::int64_t code) = 0;
  virtual QCoro::Task<> setShutterSpeed(std::int64_t code) = 0;
  virtual QCoro::Task<> setAperture(std::int64_t code) = 0;
  virtual QCoro::Task<> setFocusMode(std::int64_t value);
  virtual QCoro::Task<> setExposureMode(std::int64_t value);
  virtual QCoro::Task<> setDriveMode(std::int64_t value);

  // Whether the link can write exposure settings now.
  virtual bool exposureWritable() const = 0;
  // The exposure programs the body offers now; empty when it does not say.
  virtual std::vector<std::int64_t> exposureModeChoices() const { return {}; }
  virtual std::optional<std::int64_t> driveMode() const { return std::nullopt; }
  virtual bool driveModeSettable() const { return false; }
  // The body's shutter, aperture and ISO ranges as far as the driver has
  // learnt them; none before it has read any.
  virtual CameraExposureRanges exposureRanges() const { return {}; }
};

inline QCoro::Task<> CameraExposureControl::setFocusMode(std::int64_t) {
  refuseUnsupportedOperation("setFocusMode");
  co_return;
}

inline QCoro::Task<> CameraExposureControl::setExposureMode(std::int64_t) {
  refuseUnsupportedOperation("setExposureMode");
  co_return;
}

inline QCoro::Task<> CameraExposureControl::setDriveMode(std::int64_t) {
  refuseUnsupportedOperation("setDriveMode");
  co_return;
}

}  // namespace orvane::camera
