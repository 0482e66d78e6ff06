#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "camera/core/camera_brand.h"
#include "camera/core/camera_status.h"

namespace orvane::camera {

// The EV100 of the camera's current exposure; none when a raw value is
// missing or the ISO, f-number or time does not decode to a value above 0.
std::optional<double> cameraExposureEv100(CameraBrand brand, const CameraStatus& status);
// The EV100 of a spot of 8-bit `code` under the status's exposure: the
// exposure's EV100 plus the code's EV offset from mid-scale (205).
std::optional<double> evAtSpotCode(CameraBrand brand, int code, const CameraStatus& status);

// The value functions of the nearest-choice search for ISO and shutter lists.
std::optional<double> isoValueOfCode(CameraBrand brand, std::int64_t code);
std::optional<double> shutterSecondsOfCode(CameraBrand brand, std::int64_t code);

// The camera's shutter and ISO as the probe's console lines write them
// ("1/250 ISO 400", "? ISO ?" parts for what does not decode).
std::string probeSettingsText(CameraBrand brand, const CameraStatus& status);

}  // namespace orvane::camera
