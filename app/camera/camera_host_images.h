#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace orvane::camera {

// A camera that counts its captures and may hold stills for the host to
// collect. Offered by a driver through CameraDriver::hostImages().
class CameraHostImages {
 public:
  virtual ~CameraHostImages() = default;

  // Completed captures as the body counts them; none until it has said.
  virtual std::optional<std::int64_t> captureCount() const = 0;
  virtual bool queuesStillsToHost() const { return false; }
  virtual std::int64_t pendingHostImages() const { return 0; }
  // Holds the transfers of stills to the host for a shooting run, so that
  // none competes with the shutter; throws when one is under way. A camera
  // that sends nothing on its own has nothing to hold.
  virtual void holdHostTransfers() {}
  // Gives the hold back; the camera resumes the transfers left pending.
  virtual void resumeHostTransfers() {}
  // Sets the camera to keep its stills on its card only, so that none waits
  // for the host during a run. A camera that sends nothing is there already.
  virtual QCoro::Task<> saveStillsToCardOnly() { co_return; }
};

}  // namespace orvane::camera
