#pragma once

#include <optional>

#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// Where the viewfinder looks and through which lens: the view azimuth and
// altitude and the horizontal field of view (radians), the projection, and
// the scale the scene renders at.
struct ViewfinderViewSettings {
  double azimuth = 0;
  double altitude = 0;
  double fieldOfView = 1;
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  double renderScale = 1;
};

// The view azimuth in degrees, folded into [0, 360).
double aimAzimuthDegrees(const ViewfinderViewSettings& view);

// The 35 mm equivalent focal length of a rectilinear view, frame width /
// (2 tan(fov / 2)); none for the fisheye and 360° projections.
std::optional<double> equivalentFocalLength35(const ViewfinderViewSettings& view, double frameWidthMm);

}  // namespace orvane::viewfinder
