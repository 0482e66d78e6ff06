#pragma once

#include <stdexcept>
#include <string>

namespace orvane::platform {

// Why a serial-port operation failed.
enum class SerialErrorKind {
  notFound,         // no device at the path
  accessDenied,     // the device exists but may not be opened (permissions, in use)
  notASerialPort,   // the path is not a terminal device
  invalidSettings,  // the port refuses the baud rate, framing or flow control
  disconnected,     // the device went away or hung up (unplugged, pseudo-terminal closed)
  timedOut,         // a write did not finish within its time
  closed,           // the port was closed by this side
  ioFailed,         // any other failure of the system or the library
};

class SerialError : public std::runtime_error {
 public:
  SerialError(SerialErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  SerialErrorKind kind() const noexcept { return kind_; }

 private:
  SerialErrorKind kind_;
};

}  // namespace orvane::platform
