#pragma once

#include <cstdint>
#include <optional>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// Sony and Nikon bodies put their exposure bracket into the drive mode: a
// bracket is a drive mode of its own. `value` is the body's drive-mode
// property as an integer; every other make answers false.
bool isBracketDrive(CameraBrand brand, std::int64_t value);

// The single-frame drive value written to leave a bracket drive mode: 1 for
// Sony, 0x20000 for Nikon, none for the other makes.
std::optional<std::int64_t> singleDriveValue(CameraBrand brand);

}  // namespace orvane::camera
