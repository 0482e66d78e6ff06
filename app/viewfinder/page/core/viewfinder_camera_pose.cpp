/*
 * Turns the page's camera pose into the one the renderers draw. The field-of-view scale is applied
 * exactly once: as the zoom of a rectilinear view, or inside the angle for the other projections.
 */
#include "viewfinder/page/core/viewfinder_camera_pose.h"

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

ViewProjectionKind renderKindOf(ViewfinderProjection projection) {
  switch (projection) {
    case ViewfinderProjection::fisheye: return ViewProjectionKind::fisheye;
    case ViewfinderProjection::sphere360: return ViewProjectionKind::sphere360;
    case ViewfinderProjection::rectilinear: break;
  }
  return ViewProjectionKind::rectilinear;
}

}  // namespace

double scaledFieldOfView(double fieldOfView, double scale) {
  // The negated comparison also returns NaN unchanged. Beyond a half turn the half tangent is
  // negative, and scaling it would give a negative angle. Below it, 90° at scale 2 becomes
  // 126.87°.
  if (scale == 1 || !(fieldOfView < std::numbers::pi)) return fieldOfView;
  return 2 * std::atan(std::tan(fieldOfView / 2) * scale);
}

ViewCameraPose renderCameraPose(const ViewfinderCameraPose& pose) {
  const bool rectilinear = pose.projection == ViewfinderProjection::rectilinear;
  return {
      .x = pose.eyeOffsetX,
      .y = pose.eyeOffsetY,
      .z = pose.eyeHeight,
      .heading = pose.yaw,
      .pitch = pose.pitch,
      .roll = pose.roll,
      .fieldOfView = rectilinear ? pose.fieldOfView : scaledFieldOfView(pose.fieldOfView, pose.fieldOfViewScale),
      .projection = renderKindOf(pose.projection),
      .rectilinearZoom = rectilinear ? pose.fieldOfViewScale : 1.0,
  };
}

}  // namespace orvane::viewfinder
