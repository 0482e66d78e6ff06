#pragma once

#include "user_data/threed_tiles/core/three_d_tiles_camera.h"
#include "viewfinder/page/core/viewfinder_background.h"

namespace orvane::viewfinder {

// What the simulated frame's share of the viewport depends on: the
// projection, the background, the viewport and the simulated frame's size
// (pixels), and the view's quarter turns.
struct FrameFractionInput {
  bool rectilinear = true;
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  double viewportWidth = 0;
  double viewportHeight = 0;
  double frameWidth = 0;
  double frameHeight = 0;
  int quarterTurns = 0;
};

// Whether the view shows a simulated frame: only the rectilinear projection
// over a background the page draws itself (not a picture, not a camera).
bool frameFractionApplies(bool rectilinear, ViewfinderBackground background);

// The share of the viewport the simulated frame spans across the view: 1
// without a frame or viewport; its width over the viewport's, or, turned by
// an odd number of quarter turns, its height over the viewport's.
double frameWidthFraction(const FrameFractionInput& input);

// The page's camera in the terms of the 3D tiles view: yaw, pitch and the
// vertical field of view (radians) with the field-of-view scale that widens
// it, and whether the sky mask is on.
struct ThreeDTilesPose {
  double yaw = 0;
  double pitch = 0;
  double fieldOfView = 0;
  double fieldOfViewScale = 1;
  bool skyMaskOn = false;
};

// The camera handed to the 3D tiles view: degrees throughout, the field of
// view 2 atan(tan(fov / 2) x scale), the skyline measured while the sky mask
// is on, and the frame's share of the viewport.
user_data::ThreeDTilesCamera threeDTilesCameraOf(const ThreeDTilesPose& pose, double frameWidthFraction);

}  // namespace orvane::viewfinder
