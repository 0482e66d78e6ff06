#pragma once

#include "common/geo/plane_point.h"

namespace orvane::viewfinder {

// The dome of the compass and sky overlays: the horizon on a circle of
// 0.38 × the smaller side of the canvas when the view looks straight down.
double skyDomeRadius(double width, double height);

// Where a sky direction (altitude and azimuth, degrees) lands on the dome of
// `radius` pixels around `centre`, turned by the view's heading (degrees, the
// heading's azimuth at the top) and tilted by its polar angle (degrees). The
// projection is orthographic: points behind the dome are not hidden.
common::PlanePoint projectAltAzToOffset(common::PlanePoint centre, double altitude, double azimuth, double radius,
                                        double heading, double tilt);

// The dome an overlay effect draws on: its centre, its radius in pixels and
// the view direction it is turned to.
struct SkyDomeFrame {
  common::PlanePoint centre{};
  double scale = 0;          // dome radius, pixels
  double viewAzimuth = 0;    // degrees
  double viewPolarAngle = 0;  // degrees

  common::PlanePoint project(double altitude, double azimuth) const {
    return projectAltAzToOffset(centre, altitude, azimuth, scale, viewAzimuth, viewPolarAngle);
  }
};

}  // namespace orvane::viewfinder
