#pragma once

#include <optional>

#include "map/overlays/controller/core/deep_link.h"

namespace orvane::map {

// The sensor a link's focal length is taken for when the link names none.
inline constexpr DeepLink::Sensor kLinkDefaultSensor{36, 24};

// The focal length (mm) that shows on `current` the same angle of view as the
// link's `focalMm` on `linkSensor` (36 x 24 mm when none), across the frame's
// width in landscape and its height in portrait. None for a focal length or a
// sensor side that is not a positive finite number.
std::optional<double> linkFocalForSensor(double focalMm, const std::optional<DeepLink::Sensor>& linkSensor,
                                         const DeepLink::Sensor& current, bool portrait);

// The focal length (mm) that gives the horizontal angle of view
// `angleDegrees` on `current` in the orientation. None for an angle outside
// (0, 180) or a sensor side that is not a positive finite number.
std::optional<double> linkFocalForAngleOfView(double angleDegrees, const DeepLink::Sensor& current, bool portrait);

}  // namespace orvane::map
