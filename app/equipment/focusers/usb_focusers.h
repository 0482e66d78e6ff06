#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "equipment/focusers/core/usb_focuser_device.h"

namespace orvane::equipment {

// The channel to the host's USB side of the EAF focusers.
inline constexpr const char* kEafUsbChannel = "orvane/eaf_usb";

// The EAF focusers attached by USB ("listDevices"). Where nothing answers the
// channel (the desktop) the list is empty; a host's failure or a malformed
// answer (UsbFocuserListError) reaches the caller.
QCoro::Task<std::vector<UsbFocuserDevice>> listUsbFocuserDevices();

}  // namespace orvane::equipment
