/*
 * Builds the projection of a 180° fisheye picture from an unrolled camera at the origin,
 * converting the shot's heading and pitch from degrees to the radians the pose takes.
 */
#include "viewfinder/page/core/fisheye_camera.h"

#include "base/angle_math.h"

namespace orvane::viewfinder {

ViewProjection fisheyeCameraFor(ShotDirection direction, ViewportSize pictureSize) {
  const ViewCameraPose pose{
      .x = 0,
      .y = 0,
      .z = 0,
      .heading = direction.heading * base::kPi / 180,
      .pitch = direction.pitch * base::kPi / 180,
      .roll = 0,
      .fieldOfView = base::kPi,
      .projection = ViewProjectionKind::fisheye,
      .rectilinearZoom = 1,
  };
  return buildViewProjection(pose, pictureSize);
}

}  // namespace orvane::viewfinder
