#pragma once

#include <string_view>

#include "camera/core/camera_status.h"
#include "camera/sony/core/sony_property_set.h"

namespace orvane::camera {

// The camera status of one all-properties read of a Sony body whose model
// key is `modelKey` (ILCE-1M2 never offers its magnifier).
CameraStatus buildSonyStatus(const SonyPropertySet& set, std::string_view modelKey);

}  // namespace orvane::camera
