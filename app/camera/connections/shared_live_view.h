#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>

#include "camera/camera_driver.h"
#include "platform/core/shared_completer.h"

namespace orvane::camera {

// One camera's holders while it has any, and the last start or stop command
// sent to it: every command waits for the one before, so start and stop never
// overlap on one camera.
struct LiveViewShare {
  int holders = 0;
  platform::SharedCompleter<void> queue = completed();

 private:
  static platform::SharedCompleter<void> completed() {
    platform::SharedCompleter<void> done;
    done.complete();
    return done;
  }
};

// A camera's live view shared by everybody who needs its frames: the first
// holder starts it, later holders share it, and the last release stops it.
// Counted per driver; a driver that goes takes its count with it.
class SharedLiveView {
 public:
  // The process's holds.
  static SharedLiveView& instance();

  // Takes one hold and answers the camera's share once live view runs;
  // CameraError unsupported "camera has no live view" for a camera without
  // one. A start that fails gives its hold back without a stop and fails
  // every holder that waited for it.
  QCoro::Task<std::shared_ptr<LiveViewShare>> acquire(std::shared_ptr<CameraDriver> driver);
  // Gives one hold back; the last one stops live view (when `stop`) and
  // forgets the share. Failures of the stop are ignored.
  QCoro::Task<> release(std::shared_ptr<CameraDriver> driver, std::shared_ptr<LiveViewShare> share, bool stop = true);
  int holders(const CameraDriver& driver) const;

 private:
  std::map<std::weak_ptr<const void>, std::shared_ptr<LiveViewShare>, std::owner_less<>> shares_;
};

}  // namespace orvane::camera
