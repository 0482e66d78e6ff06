#pragma once

#include <exception>
#include <optional>
#include <string>

namespace orvane::equipment {

// The text the mount session shows for a failed command or connection: "The
// mount stopped answering" for a reply that never came, the code
// "bluetooth_off" when the adapter is off, else the error's own text without
// "Exception: ".
std::string mountSessionErrorText(const std::exception& error);

// The message key that explains a session's error code to the user:
// "hardware_operation_busy" for "hardware_busy", "mount_direct_ble_off" for
// "bluetooth_off"; none for any other text, which is shown as it is.
std::optional<std::string> mountErrorMessageKey(const std::string& errorText);

}  // namespace orvane::equipment
