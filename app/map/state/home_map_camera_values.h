#pragma once

#include "user_data/home_map_camera/ports.h"

namespace orvane::map {

// The home-map camera state as user_data's camera values port gives it: the
// values read from homeMapCameraState(), the restore, the pin markers through
// HomeMapCameraPort, and the camera height published without storing it.
user_data::HomeMapCameraValuesPort homeMapCameraValuesServices();

}  // namespace orvane::map
