#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>

#include "camera/camera_driver.h"

namespace orvane::camera {

// A camera's live view shared by everybody who needs its frames: the first
// holder starts it, later holders share it, and the last release stops it.
// Counted per driver; a driver that goes takes its count with it.
class SharedLiveView {
 public:
  // The process's holds.
  static SharedLiveView& instance();

  // Takes one hold; CameraError state "camera has no live view" for a camera
  // without one. A start that fails takes no hold.
  QCoro::Task<> acquire(std::shared_ptr<CameraDriver> driver);
  // Gives one hold back; the last one stops live view.
  QCoro::Task<> release(std::shared_ptr<CameraDriver> driver);
  int holders(const CameraDriver& driver) const;

 private:
  std::map<std::weak_ptr<const void>, int, std::owner_less<>> holders_;
};

}  // namespace orvane::camera
