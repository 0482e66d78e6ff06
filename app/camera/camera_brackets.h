#pragma once

#include <optional>

namespace orvane::camera {

// A camera with its own exposure bracketing, which a capture run may use
// instead of stepping the exposure itself. Offered by a driver through
// CameraDriver::brackets().
class CameraBrackets {
 public:
  virtual ~CameraBrackets() = default;

  // The bracketing step in EV; none while the body has bracketing off.
  virtual std::optional<double> ownBracketStepEv() const = 0;
  virtual bool ownBracketWritable() const = 0;
};

}  // namespace orvane::camera
