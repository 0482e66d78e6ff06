#pragma once

#include <exception>
#include <stdexcept>

namespace orvane::base {

// The Bluetooth adapter is switched off. what() is "bluetooth_off", the code
// that the mount session and the focuser screens report for it.
class BluetoothOffError : public std::runtime_error {
 public:
  BluetoothOffError();
};

// True when `error` means the adapter is off: a BluetoothOffError, or an error
// whose lower-case text contains "bluetooth_off", "adapter is off", "bluetooth
// must be turned on" or "bluetooth is off" (the platform's own wordings).
bool isBluetoothOffError(const std::exception& error);

}  // namespace orvane::base
