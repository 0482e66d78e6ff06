#pragma once

#include <string>

#include "platform/services/usb/usb_error.h"

namespace orvane::platform {

// The kind of a libusb result code (LIBUSB_ERROR_*); a code it does not know
// is `other`.
UsbErrorKind usbErrorKindOf(int result);

// Throws the UsbError that a negative libusb result stands for, naming
// `what` ("open", "claiming interface 0"); zero and counts pass.
void checkLibusb(int result, const std::string& what);
// Throws the UsbError of the negative result `result`.
[[noreturn]] void throwLibusbError(int result, const std::string& what);

}  // namespace orvane::platform
