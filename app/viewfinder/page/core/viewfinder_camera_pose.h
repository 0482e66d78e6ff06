#pragma once

#include "viewfinder/page/core/viewfinder_setting_rules.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// The viewfinder page's camera: the eye's offset from the scene origin
// (metres east and north) and its height (metres), yaw (clockwise from north),
// pitch (up from the horizon) and roll, all in radians; the field of view
// across the picture's height (radians), measured over the frame side that
// spans it; the projection; and the field-of-view scale, which multiplies the
// tangent of the half field of view before the view is drawn (it widens the
// drawn view beyond the lens's own, so the frame fills the page).
struct ViewfinderCameraPose {
  double eyeOffsetX = 0;
  double eyeOffsetY = 0;
  double eyeHeight = 0;
  double yaw = 0;
  double pitch = 0.03;
  double roll = 0;
  double fieldOfView = defaultViewfinderFovY();
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  double fieldOfViewScale = 1;

  friend bool operator==(const ViewfinderCameraPose&, const ViewfinderCameraPose&) = default;
};

// The angle (radians) whose half tangent is tan(fieldOfView / 2) × scale. An
// angle of a half turn or more has no such tangent and is kept: the scaled
// angles of narrower views approach a half turn, so the two meet there.
double scaledFieldOfView(double fieldOfView, double scale);

// The pose the renderers draw. The render pose's zoom acts on the rectilinear
// kind only, so the scale becomes that zoom there; the fisheye and full-sphere
// kinds take the scaled angle as their field of view instead.
ViewCameraPose renderCameraPose(const ViewfinderCameraPose& pose);

}  // namespace orvane::viewfinder
