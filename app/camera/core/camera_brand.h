#pragma once

namespace orvane::camera {

// A camera's make, in the order in which drivers are chosen.
enum class CameraBrand { sony, nikon, canon, fuji, panasonic, olympus };

}  // namespace orvane::camera
