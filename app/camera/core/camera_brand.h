#pragma once

#include <string>

namespace orvane::camera {

// A camera's make, in the order in which drivers are chosen.
enum class CameraBrand { sony, nikon, canon, fuji, panasonic, olympus };

// The maker's name as people write it: Sony, Nikon, Canon, Fujifilm,
// Panasonic, OM System.
std::string cameraMakerName(CameraBrand brand);

// The member name as stored lists and reports write it: sony, nikon, canon,
// fuji, panasonic, olympus.
std::string cameraBrandMemberName(CameraBrand brand);

}  // namespace orvane::camera
