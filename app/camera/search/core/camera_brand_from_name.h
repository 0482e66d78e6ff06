#pragma once

#include <optional>
#include <string_view>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// The make of a camera from the only thing it announces: the USB product
// name, the name of a PTP/IP init answer or the advertised Bluetooth name.
// Model prefixes and maker names are tried in a fixed order on the upper-cased
// name (Sony's first, so "A1234" is a Sony); none when nothing matches.
std::optional<CameraBrand> cameraBrandFromName(std::string_view name);

// Whether the make's bodies take a Bluetooth remote: Sony, Nikon, Canon and
// Fujifilm do; Panasonic and OM System do not.
bool hasBluetoothRemote(CameraBrand brand);

}  // namespace orvane::camera
