#pragma once

#include <stdexcept>
#include <string>

namespace orvane::camera {

// Why a camera operation failed.
enum class CameraErrorKind {
  notConnected,  // no session with the body, or the link to it dropped
  refused,       // the body declined the setting
  failed,        // any other answer
};

class CameraError : public std::runtime_error {
 public:
  CameraError(CameraErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  CameraErrorKind kind() const noexcept { return kind_; }

 private:
  CameraErrorKind kind_;
};

}  // namespace orvane::camera
