#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <string>
#include <vector>

#include "camera/camera_error.h"

namespace orvane::camera {

// The body declined to move its lens focus (not in a focus mode that lets the
// host drive it, or no lens that can be driven). Kept apart from other
// refusals: the focus strip greys out instead of reporting an error.
class FocusDriveRefused : public CameraError {
 public:
  explicit FocusDriveRefused(const std::string& message) : CameraError(CameraErrorKind::refused, message) {}
};

// A camera whose focus the application drives: lens steps and the AF area,
// with the choices the body offers for each. The current focus mode, AF
// area, focus distance and position come with the camera status; the
// focus-mode write is the exposure control's and the magnifier is the live
// view's. Offered by a driver through CameraDriver::focusControl().
class CameraFocusControl {
 public:
  virtual ~CameraFocusControl() = default;

  // Whether the body takes lens steps over this link at all.
  virtual bool canStepFocus() const = 0;
  // Whether the body is in manual focus now.
  virtual bool manualFocusActive() const = 0;
  // Moves the lens by `steps` (signed; which way a positive step turns the
  // lens is the body's). Throws FocusDriveRefused when the body declines.
  virtual QCoro::Task<> stepFocus(int steps) = 0;

  // The values the body offers now; empty when it does not say.
  virtual std::vector<std::int64_t> focusModeChoices() const { return {}; }
  virtual std::vector<std::int64_t> focusAreaChoices() const { return {}; }

  virtual QCoro::Task<> setFocusArea(std::int64_t code);
};

inline QCoro::Task<> CameraFocusControl::setFocusArea(std::int64_t) {
  refuseUnsupportedOperation("setFocusArea");
  co_return;
}


}  // namespace orvane::camera
