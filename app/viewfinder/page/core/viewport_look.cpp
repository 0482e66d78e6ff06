/*
 * Turns drags and zooms into new camera settings by converting pixels to angles at the scale the
 * projection draws at. lookByDrag and zoomAboutPoint take that scale from pixelsPerRadian, fed
 * with the drawn field of view rather than the pose's own, and both hold the pitch through
 * clampPitch. aerialLookByDrag gets its scale from the caller and changes the drone shot instead.
 * Each returns a changed copy, which takes effect only once the caller stores it.
 */
#include "viewfinder/page/core/viewport_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

// The field of view the renderers draw for the pose's lens field.
double drawnFieldOfView(const ViewfinderCameraPose& pose, double fieldOfView) {
  return scaledFieldOfView(fieldOfView, pose.fieldOfViewScale);
}

double clampPitch(double pitch, const ViewportLookInputs& inputs, ViewfinderProjection projection) {
  return std::clamp(pitch, minimumPitch(inputs.aerialMode, projection), std::numbers::pi / 2);
}

}  // namespace

double pixelsPerRadian(ViewfinderProjection projection, ViewportSize viewport, double fieldOfView) {
  switch (projection) {
    case ViewfinderProjection::rectilinear:
      // A height of 800 and a field of 1 radian give 400 / tan(0.5), about 732 px.
      return viewport.height / 2 / std::tan(fieldOfView / 2);
    case ViewfinderProjection::fisheye:
      return viewport.height / fieldOfView;
    case ViewfinderProjection::sphere360:
      break;
  }
  return 0.48 * std::min(viewport.width, viewport.height) / fieldOfView;
}

double minimumPitch(bool aerialMode, ViewfinderProjection projection) {
  return aerialMode || projection == ViewfinderProjection::sphere360 ? -std::numbers::pi / 2 : -0.7;
}

// Being exponential, steps multiply: two of 50 zoom as much as one of 100, and 100 followed by
// -100 returns to the start.
double wheelZoomRatio(double deltaY) { return 1 / std::exp(0.002 * deltaY); }

ViewfinderCameraPose lookByDrag(const ViewfinderCameraPose& pose, ViewportOffset movement,
                                const ViewportLookInputs& inputs) {
  const double k = pixelsPerRadian(pose.projection, inputs.viewport, drawnFieldOfView(pose, pose.fieldOfView));
  ViewfinderCameraPose next = pose;
  next.yaw -= movement.x / k;
  next.pitch = clampPitch(pose.pitch + movement.y / k, inputs, pose.projection);
  return next;
}

ViewfinderCameraPose zoomAboutPoint(const ViewfinderCameraPose& pose, ViewportOffset point, double ratio,
                                    const ViewportLookInputs& inputs) {
  const bool rectilinear = pose.projection == ViewfinderProjection::rectilinear;
  const double f = pose.fieldOfView;
  // Dividing the half-field tangent scales a flat picture by exactly the ratio: a field of 1 at
  // ratio 2 becomes about 0.533, not 0.5.
  const double wanted = rectilinear ? 2 * std::atan(std::tan(f / 2) / ratio) : f / ratio;
  ViewfinderCameraPose next = pose;
  next.fieldOfView = clampFieldOfView(wanted, inputs.frame, pose.projection);
  const double before = pixelsPerRadian(pose.projection, inputs.viewport, drawnFieldOfView(pose, f));
  // Uses the clamped field, so at a zoom limit both scales agree and the view does not drift.
  const double after = pixelsPerRadian(pose.projection, inputs.viewport, drawnFieldOfView(pose, next.fieldOfView));
  const auto angle = [rectilinear](double t) { return rectilinear ? std::atan(t) : t; };
  const double ox = point.x - inputs.viewport.width / 2;
  const double oy = point.y - inputs.viewport.height / 2;
  // With the scale going from 732 to 1464, a point 200 px right of the centre moves from 0.267 to
  // 0.136 radians off it, and yaw takes up the 0.131 between.
  next.yaw += angle(ox / before) - angle(ox / after);
  // The signs are opposite to yaw's because screen y grows downwards while pitch grows upwards.
  next.pitch = clampPitch(pose.pitch - angle(oy / before) + angle(oy / after), inputs, pose.projection);
  return next;
}

AerialShotSettings aerialLookByDrag(const AerialShotSettings& shot, double viewYaw, ViewportOffset movement,
                                    double pixelsPerRadian) {
  constexpr double kDegrees = 180 / std::numbers::pi;
  AerialShotSettings next = shot;
  next.headingDeg = aerialHeadingDeg(viewYaw - movement.x * 2 / pixelsPerRadian);
  // The parameter hides the function of the same name. At 800 px per radian, 40 px down lowers the
  // gimbal pitch by 0.1 radian, about 5.7°.
  next.gimbalPitchDeg = std::clamp(shot.gimbalPitchDeg - movement.y * 2 / pixelsPerRadian * kDegrees, 0.0, 90.0);
  return next;
}

}  // namespace orvane::viewfinder
