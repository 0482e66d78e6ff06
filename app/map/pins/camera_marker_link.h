#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::map {

// Makes the camera pin stand on the camera marker of a location link: the
// linked marker "link:camera_marker" titled "Camera Marker" at the pin's
// position, 2 m wide, with the height (clamped to 0 or more) counted from sea
// level when `heightIsElevation`, else from the ground; then the camera's
// ground is resolved again as after a programmatic pin move (the pin stays).
// Nothing without a camera pin.
QCoro::Task<> linkCameraMarker(bool heightIsElevation, double heightMeters);

}  // namespace orvane::map
