#pragma once

#include <array>
#include <vector>

#include "map/painters/core/pin_sky_geometry.h"

namespace orvane::map {

// The camera pin's direction wedge: the two rim points 22° either side of
// the direction, 24 px from the centre. A zero direction points right.
struct CameraArrowGeometry {
  double angle = 0;  // radians, atan2 of the direction
  PlanePoint left;   // at angle − 22°
  PlanePoint right;  // at angle + 22°
};
inline constexpr double kCameraArrowRadius = 24;
CameraArrowGeometry cameraArrowGeometry(PlanePoint centre, PlanePoint direction);

// The field-of-view fan: 25 rim points from heading − halfAngle to heading +
// halfAngle (radians, 0 up, clockwise) at `length`, and its two edges.
struct CameraFanGeometry {
  std::array<PlanePoint, 25> rim;
  ScreenSegment leftEdge;
  ScreenSegment rightEdge;
};
CameraFanGeometry cameraFanGeometry(PlanePoint centre, double heading, double halfAngle, double length);

}  // namespace orvane::map
