#pragma once

#include "common/markers/online_marker.h"
#include "common/markers/online_model_marker.h"

namespace orvane::common::inline markers {

// A shared marker as the 3D scene takes it: sizes and heights in
// millimetres, an absent model import flag as imported.
OnlineModelMarker sceneModelMarker(const OnlineMarker& marker);

}  // namespace orvane::common::inline markers
