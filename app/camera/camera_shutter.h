#pragma once

#include <qcoro/qcorotask.h>

#include "camera/camera_error.h"

namespace orvane::camera {

// A camera whose shutter button the application presses: stills, focus
// and movie recording. Offered by a driver through CameraDriver::shutter().
// A body that has the button but not one of the other controls refuses it
// (CameraError unsupported).
class CameraShutter {
 public:
  virtual ~CameraShutter() = default;

  // The shutter button: pressed or released, by default through a half
  // press first.
  virtual QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst = true) = 0;
  virtual QCoro::Task<> pressAutofocus(bool on);
  virtual QCoro::Task<> autofocusOnce();
  virtual QCoro::Task<> setMovieRecord(bool recording);
  // Whether the body holds the shutter until focus is found.
  virtual bool autofocusBlocking() const { return false; }
};

inline QCoro::Task<> CameraShutter::pressAutofocus(bool) {
  refuseUnsupportedOperation("pressAutofocus");
  co_return;
}

inline QCoro::Task<> CameraShutter::autofocusOnce() {
  refuseUnsupportedOperation("autofocusOnce");
  co_return;
}

inline QCoro::Task<> CameraShutter::setMovieRecord(bool) {
  refuseUnsupportedOperation("setMovieRecord");
  co_return;
}

}  // namespace orvane::camera
