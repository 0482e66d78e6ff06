#pragma once

#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// The direction a picture was taken in, in degrees: heading clockwise from
// north and pitch above the horizon.
struct ShotDirection {
  double heading = 0;
  double pitch = 0;
};

// The camera of one picture of a full-sphere set: a 180° fisheye at the
// origin, unrolled, looking along `direction`, projected on a picture of
// `pictureSize`.
ViewProjection fisheyeCameraFor(ShotDirection direction, ViewportSize pictureSize);

}  // namespace orvane::viewfinder
