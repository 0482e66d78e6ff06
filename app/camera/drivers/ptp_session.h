#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::camera {

// Why a camera operation failed.
enum class CameraErrorKind {
  notConnected,  // no session with the body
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

// An open PTP session with a camera body over one of the transports (USB,
// PTP/IP): sends one operation with its parameters and an optional data
// phase, and answers the body's response code.
class PtpSession {
 public:
  virtual ~PtpSession() = default;
  virtual QCoro::Task<std::uint16_t> transact(std::uint16_t operation, std::vector<std::uint32_t> parameters,
                                              std::vector<std::uint8_t> data) = 0;
};

}  // namespace orvane::camera
