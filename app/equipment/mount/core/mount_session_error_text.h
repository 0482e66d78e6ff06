#pragma once

#include <exception>
#include <string>

namespace orvane::equipment {

// The text the mount session shows for a failed command or connection: "The
// mount stopped answering" for a reply that never came, the code
// "bluetooth_off" when the adapter is off, else the error's own text without
// "Exception: ".
std::string mountSessionErrorText(const std::exception& error);

}  // namespace orvane::equipment
