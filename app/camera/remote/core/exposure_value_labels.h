#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// Shutter times and apertures as each maker writes them on its bodies: "1/250",
// "0\"5", "2'00\"", "f/5.6", "BULB". Codes are the raw property values as
// unsigned 32-bit numbers; a Nikon shutter code may also carry bit 32 (a packed
// fraction). "—" stands for a code with no meaning.

// One entry of the standard shutter scale: its label and its time in seconds.
struct ShutterChoice {
  std::string label;
  double seconds;
};

// The 91 standard shutter times, shortest first: 1/32000 down to 1/1.3, then
// 1" up to 32000". Built on first use, kept for the life of the process.
const std::vector<ShutterChoice>& standardShutterChoices();

// The shutter time of `code` in the notation of the camera's maker.
std::string shutterLabel(CameraBrand brand, std::int64_t code);

// The aperture of `code` in the notation of the camera's maker.
std::string apertureLabel(CameraBrand brand, std::int64_t code);

}  // namespace orvane::camera
