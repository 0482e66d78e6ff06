#pragma once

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
};

}  // namespace orvane::camera
