#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What the camera ground resolution needs of the home page. Both members may
// stay empty: no camera-height question is asked (the height stays), and no
// automatic ground lookup runs (the ground stays empty).
struct CameraGroundHooksPort {
  // Asks the user whether to raise the camera to `proposedHeight` (metres
  // above the ground) from `currentHeight`; true accepts.
  std::function<QCoro::Task<bool>(double proposedHeight, double currentHeight)> confirmCameraHeight{};
  // The ground elevation (metres) the 3D view finds at the point, or none.
  std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point)> autoGroundLookup{};
};
inline common::Port<CameraGroundHooksPort> cameraGroundHooksPort{"user_data/camera_elevation/CameraGroundHooksPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::user_data
