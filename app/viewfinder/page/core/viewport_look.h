#pragma once

#include "viewfinder/page/core/aerial_shot_settings.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/core/viewfinder_camera_pose.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// How the viewport's drags, pinches and wheel steps turn and zoom the
// viewfinder's camera. Screen lengths are logical pixels, angles radians.

// A point or a movement on the viewport's screen.
struct ViewportOffset {
  double x = 0;
  double y = 0;

  friend bool operator==(const ViewportOffset&, const ViewportOffset&) = default;
};

// How many pixels one radian of the view spans at the centre of a viewport:
// rectilinear (h / 2) / tan(f / 2); fisheye h / f; the full sphere 0.48 × the
// shorter side / f, as the projections draw it.
double pixelsPerRadian(ViewfinderProjection projection, ViewportSize viewport, double fieldOfView);

// The lowest pitch the view may take: straight down in the aerial simulation
// and on the full sphere, else −0.7 (about 40° below the horizon).
double minimumPitch(bool aerialMode, ViewfinderProjection projection);

// The zoom ratio of a wheel step of `deltaY` scroll units: scrolling down
// (positive) widens the view, 100 units by e^0.2 in the half-field tangent.
double wheelZoomRatio(double deltaY);

// What the look rules read of the page.
struct ViewportLookInputs {
  ViewportSize viewport{};
  ViewfinderFrameInputs frame{};
  bool aerialMode = false;
};

// The pose turned by a drag of `movement` (content coordinates): the scene
// follows the finger, so yaw falls as it moves right and pitch rises as it
// moves down; pitch stays between `minimumPitch` and straight up.
ViewfinderCameraPose lookByDrag(const ViewfinderCameraPose& pose, ViewportOffset movement,
                                const ViewportLookInputs& inputs);

// The pose zoomed by `ratio` (above 1 narrows the view) so that the direction
// under `point` (content coordinates) stays under it: the field of view
// within the frame's limits, yaw and pitch shifted by the change of the
// point's angle off the centre (the tangent's for rectilinear, the plain
// one otherwise), pitch held as in `lookByDrag`.
ViewfinderCameraPose zoomAboutPoint(const ViewfinderCameraPose& pose, ViewportOffset point, double ratio,
                                    const ViewportLookInputs& inputs);

// The drone shot turned by a one-finger drag in the aerial simulation, at
// `pixelsPerRadian` k: twice as fast as the normal view, the heading from the
// view's yaw, wrapped to 0..360, the gimbal pitch between level and straight
// down (degrees).
AerialShotSettings aerialLookByDrag(const AerialShotSettings& shot, double viewYaw, ViewportOffset movement,
                                    double pixelsPerRadian);

}  // namespace orvane::viewfinder
