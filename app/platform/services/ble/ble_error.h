#pragma once

#include <stdexcept>
#include <string>

namespace orvane::platform {

// Why a Bluetooth LE operation failed.
enum class BleErrorKind {
  adapterUnavailable,     // no Bluetooth adapter, or it is off
  deviceNotFound,         // no device with that id was seen by a scan
  connectFailed,          // the device did not accept the connection
  disconnected,           // the link dropped, or was closed by this side
  serviceNotFound,        // the device has no such service (or services were not discovered)
  characteristicNotFound, // the service has no such characteristic
  notPermitted,           // the characteristic does not allow the operation
  operationFailed,        // the device answered a read, write or subscription with an error
};

class BleError : public std::runtime_error {
 public:
  BleError(BleErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  BleErrorKind kind() const noexcept { return kind_; }

 private:
  BleErrorKind kind_;
};

}  // namespace orvane::platform
