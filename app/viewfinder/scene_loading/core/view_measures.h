#pragma once

#include <optional>

#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// The focal length (mm) of a rectilinear view over the frame side that spans
// its field of view (radians): side / (2 tan(fov / 2)); 0 for the fisheye and
// full-sphere views, which have none.
double rectilinearFocalLengthMm(ViewfinderProjection projection, double fieldOfView, double frameWidthMm);

// What the reference heights read of the page.
struct ViewerHeightInputs {
  bool aerialMode = false;
  // The aerial shot's altitude (m).
  double aerialAltitude = 0;
  // The eye and ground elevations (m) the page was opened with.
  std::optional<double> openedEyeElevation;
  std::optional<double> openedGroundElevation;
  // The camera pin's eye elevation above its ground and its ground elevation (m).
  double pinEyeElevation = 0;
  std::optional<double> pinGroundElevation;
};

// The height (m) the loaders measure the eye by: the aerial shot's altitude
// in the aerial mode, else the eye elevation the page was opened with, else
// the camera pin's.
double viewerReferenceHeight(const ViewerHeightInputs& in);

// The ground elevation (m) the page was opened with, else the camera pin's.
std::optional<double> openedGroundElevation(const ViewerHeightInputs& in);

}  // namespace orvane::viewfinder
