#pragma once

#include <stdexcept>
#include <string>

namespace orvane::camera {

// Why a camera operation failed.
enum class CameraErrorKind {
  notConnected,  // no session with the body, or the link to it dropped
  refused,       // the body declined the setting or the connection
  failed,        // any other answer
  state,         // a command refused by the application's own rules; the message is its code
                 // ("camera_busy", "shutter already active", …)
  unsupported,   // the driver cannot do this over its link
  timedOut,      // the body did not answer in time
  protocol,      // the body's bytes could not be read; the message names the source and the fault
};

class CameraError : public std::runtime_error {
 public:
  CameraError(CameraErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  CameraErrorKind kind() const noexcept { return kind_; }

 private:
  CameraErrorKind kind_;
};

// The refusal of an operation a camera cannot do over its link:
// CameraError unsupported "<operation> is not supported on this camera".
[[noreturn]] inline void refuseUnsupportedOperation(const std::string& operation) {
  throw CameraError(CameraErrorKind::unsupported, operation + " is not supported on this camera");
}

}  // namespace orvane::camera
