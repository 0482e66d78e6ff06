/*
 * Turns a direction vector or a heading into rim points around a centre, for the painters to join
 * up.
 */
#include "map/painters/core/camera_direction_geometry.h"

#include <cmath>
#include <numbers>

namespace orvane::map {

// Only the angle of `direction` counts, not its length, so it need not be a unit vector.
CameraArrowGeometry cameraArrowGeometry(PlanePoint centre, PlanePoint direction) {
  constexpr double kHalf = 22 * std::numbers::pi / 180;
  CameraArrowGeometry arrow;
  arrow.angle = std::atan2(direction.y, direction.x);
  arrow.left = centre + PlanePoint{std::cos(arrow.angle - kHalf), std::sin(arrow.angle - kHalf)} * kCameraArrowRadius;
  arrow.right = centre + PlanePoint{std::cos(arrow.angle + kHalf), std::sin(arrow.angle + kHalf)} * kCameraArrowRadius;
  return arrow;
}

CameraFanGeometry cameraFanGeometry(PlanePoint centre, double heading, double halfAngle, double length) {
  CameraFanGeometry fan;
  for (std::size_t i = 0; i < fan.rim.size(); ++i) {
    // The 25 points span 24 equal steps: i = 0 is the left edge, 12 the heading and 24 the right
    // edge.
    const double o = heading - halfAngle + double(i) * 2 * halfAngle / 24;
    fan.rim[i] = centre + headingVector(o) * length;
  }
  fan.leftEdge = {centre, centre + headingVector(heading - halfAngle) * length};
  fan.rightEdge = {centre, centre + headingVector(heading + halfAngle) * length};
  return fan;
}

}  // namespace orvane::map
