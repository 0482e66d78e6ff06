#pragma once

#include <stdexcept>
#include <string>

namespace orvane::platform {

// Why a USB operation failed.
enum class UsbErrorKind {
  ioFailed,         // the transfer or request failed on the bus
  invalidArgument,  // the library refused the request as asked
  accessDenied,     // the device may not be opened (permissions)
  disconnected,     // the device left the bus
  notFound,         // no such device, interface or endpoint
  busy,             // another driver or program holds the interface
  timedOut,         // the time limit passed first
  overflow,         // the device sent more than the buffer holds
  stalled,          // the device halted the endpoint
  interrupted,      // a system call was interrupted
  outOfMemory,      // the library could not allocate
  notSupported,     // the system or its USB driver cannot do it
  other,            // any other failure of the library
};

class UsbError : public std::runtime_error {
 public:
  UsbError(UsbErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  UsbErrorKind kind() const noexcept { return kind_; }

 private:
  UsbErrorKind kind_;
};

}  // namespace orvane::platform
