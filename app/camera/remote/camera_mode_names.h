#pragma once

#include <cstdint>
#include <string>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// The short name of an exposure program: Canon 0 "P", 1 "Tv", 2 "Av", 3 "M",
// 4 "B"; the other makes on the low 16 bits 1 "M", 2 "P", 3 "A", 4 "S"; any
// other value "0x" + lowercase hexadecimal.
std::string exposureModeName(CameraBrand brand, std::int64_t value);

// The short name of a focus mode: Canon 0 "1-SHOT", 1 "SERVO", 2 "AI-F",
// 3 "MF"; the other makes 1 "MF", 2 "AF" for Nikon and "AF-S" for the others,
// 0x8001 and 0x8010 "AF-S", 0x8002, 0x8004 and 0x8011 "AF-C", 0x8005 and
// 0x8012 "AF-A", 0x8006 "DMF", 0x8013 "AF-F"; any other value "0x" + hexadecimal.
std::string focusModeName(CameraBrand brand, std::int64_t value);

}  // namespace orvane::camera
